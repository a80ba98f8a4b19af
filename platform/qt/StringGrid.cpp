/*
 * A QTableWidget shown as a grid of texts whose row 0 is the horizontal header. Cell and SetCell
 * turn grid row 0 into the header item and grid row r into table row r - 1. Texts for cells beyond
 * the table's columns or rows go into hiddenCells_ instead. setDefaultRowHeight keeps the header
 * row and the table rows at one height.
 */
#include "platform/qt/StringGrid.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/Exception.h"

namespace qv {

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    // Fixed sizes with no clicking, highlighting or moving, so the header acts as a plain row and
    // not as column controls.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // White, with the same one-pixel lines between cells as the table.
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: white; padding-left: 2px;"
        " border: none; border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }"));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    // A header cell starts empty like any other cell, instead of showing
    // the column's number.
    connect(model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Runs on every column insertion; SetCell relies on this when it calls setText on
                // the header item with no null check.
                for (int col = first; col <= last; ++col)
                    if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem);
            });
}

QString StringGrid::Cell(int col, int row) const {
    if (col < ColCount() && row < RowCount()) {
        // Grid row 2, for example, is table row 1; a table cell never written has no item and
        // reads as empty.
        const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
        return item ? item->text() : QString();
    }
    // Only cells outside the current grid are read from the map; once the grid grows to cover a
    // kept cell, the table's (empty) cell is read instead.
    const auto hidden = hiddenCells_.find({col, row});
    return hidden == hiddenCells_.end() ? QString() : hidden->second;
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0) throw EListError(col);
    if (row < 0) throw EListError(row);
    if (col >= ColCount() || row >= RowCount()) {
        // Stays only in the map; enlarging the grid later does not move this text into the table.
        hiddenCells_[{col, row}] = text;
        return;
    }
    if (row == 0) {
        horizontalHeaderItem(col)->setText(text);
        return;
    }
    if (QTableWidgetItem* item = this->item(row - 1, col))
        item->setText(text);
    else
        setItem(row - 1, col, new QTableWidgetItem(text));
}

int StringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void StringGrid::setDefaultRowHeight(int height) {
    // The minimum is lowered only when height is below it, so a short height is allowed; a larger
    // height leaves the minimum as it is.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
    // The header row takes the same height as the table rows.
    horizontalHeader()->setFixedHeight(height);
}

}  // namespace qv
