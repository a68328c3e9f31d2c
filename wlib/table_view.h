// SPDX-License-Identifier: GPL-3.0-or-later
// The table of a template: rows whose cell texts are asked for only when they are shown, so
// that a table of a hundred thousand rows opens at once; private to the library.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>

// Gives the texts of the cells as the view asks for them.
class RowSourceModel final : public QAbstractTableModel {
 public:
  using CellText = std::function<QString(int row, int column)>;

  explicit RowSourceModel(QObject* parent) : QAbstractTableModel(parent) {}

  // Replaces headings and rows at once.
  void set_rows(QStringList headings, int count, CellText cell);

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList headings_;
  int count_ = 0;
  CellText cell_;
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
