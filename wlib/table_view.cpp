// SPDX-License-Identifier: GPL-3.0-or-later
// Tables whose rows are read when shown.
#include "table_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace {

// How many rows a column's width is measured over: a screenful and more.
constexpr int kRowsMeasured = 100;
// How many rows a table asks room for, at most and at least.
constexpr int kRowsAskedFor = 12;
constexpr int kRowsAskedForAtLeast = 2;

}  // namespace

void RowSourceModel::set_rows(QStringList headings, int count, CellText cell, bool more) {
  beginResetModel();
  headings_ = std::move(headings);
  count_ = count;
  cell_ = std::move(cell);
  more_ = more;
  asked_ = false;
  endResetModel();
}

void RowSourceModel::add_rows(int count, bool more) {
  if (count > 0) {
    beginInsertRows(QModelIndex(), count_, count_ + count - 1);
    count_ += count;
    endInsertRows();
  }
  more_ = more;
  asked_ = false;
}

bool RowSourceModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && more_ && !asked_;
}

void RowSourceModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  asked_ = true;
  if (wants_more_) wants_more_();
}

int RowSourceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

int RowSourceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

void RowSourceModel::set_cell_colors(CellColor color) {
  color_ = std::move(color);
  if (count_ > 0) {
    emit dataChanged(index(0, 0), index(count_ - 1, columnCount(QModelIndex()) - 1),
                     {Qt::BackgroundRole, Qt::ForegroundRole});
  }
}

QVariant RowSourceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return cell_ ? QVariant(cell_(index.row(), index.column())) : QVariant();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      const QColor background = color_ ? color_(index.row(), index.column()) : QColor();
      if (!background.isValid()) return QVariant();
      return role == Qt::BackgroundRole ? background : QColor(Qt::black);
    }
    default:
      return QVariant();
  }
}

QVariant RowSourceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= headings_.size()) {
    return QVariant();
  }
  return headings_[section];
}

TableView::TableView(QWidget* parent) : QTableView(parent), rows_(new RowSourceModel(this)) {
  setModel(rows_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAlternatingRowColors(true);
  setWordWrap(false);
  // Tab walking from cell to cell would hold the keyboard in the table.
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  // Fixed heights: measuring a hundred thousand rows would hold the window up.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each column as wide as its texts, the last one taking what is left; the widths are taken
  // from the first rows only, for the same reason.
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
  horizontalHeader()->setStretchLastSection(true);
  fit_rows_to_font();
  // The room it asks for follows its rows.
  connect(rows_, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
}

void TableView::choose_row(int row) {
  const bool was_choosing = std::exchange(choosing_, true);
  if (row < 0 || row >= rows_->rowCount(QModelIndex())) {
    selectionModel()->clear();
  } else {
    const QModelIndex first_cell = rows_->index(row, 0);
    selectionModel()->setCurrentIndex(
        first_cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(first_cell);
  }
  choosing_ = was_choosing;
}

QSize TableView::sizeHint() const {
  const int rows = std::clamp(rows_->rowCount(QModelIndex()), kRowsAskedForAtLeast, kRowsAskedFor);
  int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
               rows * verticalHeader()->defaultSectionSize();
  // Columns wider than the table take a scroll bar below the rows.
  if (horizontalScrollBar()->maximum() > 0) height += horizontalScrollBar()->sizeHint().height();
  return {QTableView::sizeHint().width(), height};
}

void TableView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) fit_rows_to_font();
}

void TableView::fit_rows_to_font() {
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}
