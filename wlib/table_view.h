// SPDX-License-Identifier: GPL-3.0-or-later
// The table of a template: rows whose cell texts are asked for only when they are shown, so
// that a table of a hundred thousand rows opens at once; private to the library.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTableView>
#include <functional>

// Gives the texts of the cells as the view asks for them.
class RowSourceModel final : public QAbstractTableModel {
 public:
  using CellText = std::function<QString(int row, int column)>;
  // The background of a cell, or an invalid colour for the table's own.
  using CellColor = std::function<QColor(int row, int column)>;

  explicit RowSourceModel(QObject* parent) : QAbstractTableModel(parent) {}

  // Replaces headings and rows at once; with `more`, the rows after them are asked for (see
  // set_wants_more) once the view reaches their end.
  void set_rows(QStringList headings, int count, CellText cell, bool more);
  // Adds `count` rows after those there, their texts from the same cell function; `more` as
  // set_rows.
  void add_rows(int count, bool more);
  // What is called when the view reaches the end of rows that have more after them: once, until
  // rows are set or added again.
  void set_wants_more(std::function<void()> wants_more) { wants_more_ = std::move(wants_more); }
  // Colours the cells from now on, over the rows there and to come; their text is black then,
  // whatever the desktop's colours, so that it reads on the light colours tables are given.
  void set_cell_colors(CellColor color);

  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList headings_;
  int count_ = 0;
  CellText cell_;
  CellColor color_;
  bool more_ = false;   // rows follow those there
  bool asked_ = false;  // and have been asked for
  std::function<void()> wants_more_;
};

// A read-only table of whole rows, as tall as its font asks, whatever the zoom. The arrow keys
// move within it; Tab moves on to the next control, as it does from any other.
class TableView final : public QTableView {
 public:
  explicit TableView(QWidget* parent);
  RowSourceModel* rows() const { return rows_; }

  // Makes `row` the current row and shows it, without telling of a choice; -1: none.
  void choose_row(int row);
  // Whether the current row is being changed by choose_row rather than by the player.
  bool is_choosing() const { return choosing_; }

  // Room for its headings and its rows, up to a dozen of them.
  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void fit_rows_to_font();

  RowSourceModel* rows_;
  bool choosing_ = false;
};
