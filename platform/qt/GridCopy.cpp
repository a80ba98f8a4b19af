#include "platform/qt/GridCopy.h"

#include <algorithm>

#include "platform/qt/StringGrid.h"

namespace qv {

namespace {

QStringList RowTexts(const StringGrid& grid, int row, int left, int right) {
    QStringList texts;
    for (int col = left; col <= right; ++col) texts << grid.Cell(col, row);
    return texts;
}

bool AllEmpty(const QStringList& texts) {
    return std::all_of(texts.begin(), texts.end(), [](const QString& text) { return text.isEmpty(); });
}

// The row's line: its cells joined by tabs, ended by LF.
QString Line(const QStringList& texts) { return texts.join(u'\t') + u'\n'; }

}  // namespace

std::optional<GridBlock> BlockToCopy(const StringGrid& grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    if (ranges.isEmpty()) {
        const int row = grid.currentRow();
        const int col = grid.currentColumn();
        if (row < 0 || col < 0) return std::nullopt;
        return GridBlock{col, row + 1, col, row + 1};
    }
    // The table's row i is the grid's row i + 1, below the header row.
    GridBlock block{ranges[0].leftColumn(), ranges[0].topRow() + 1, ranges[0].rightColumn(),
                    ranges[0].bottomRow() + 1};
    for (const QTableWidgetSelectionRange& range : ranges) {
        block.left = std::min(block.left, range.leftColumn());
        block.top = std::min(block.top, range.topRow() + 1);
        block.right = std::max(block.right, range.rightColumn());
        block.bottom = std::max(block.bottom, range.bottomRow() + 1);
    }
    return block;
}

QString BlockText(const StringGrid& grid, const GridBlock& block) {
    QString text;
    for (int row = block.top; row <= block.bottom; ++row)
        text += Line(RowTexts(grid, row, block.left, block.right));
    return text;
}

QString WholeTableText(const StringGrid& grid) {
    const int right = grid.ColCount() - 1;
    QString text = Line(RowTexts(grid, 0, 0, right));
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QStringList texts = RowTexts(grid, row, 0, right);
        if (!AllEmpty(texts)) text += Line(texts);
    }
    return text;
}

}  // namespace qv
