#pragma once
// A grid of texts addressed by column and row, with its row 0 as a header
// row: drawn white like a heading and kept at the top while the other rows
// scroll, but otherwise an ordinary row of cells that can be written.
//
// Row 0 is the table's horizontal header; rows 1 to RowCount() - 1 are the
// table's rows. A cell outside the grid's columns or below its last row
// keeps its text without showing it; a negative column or row is refused.

#include <QTableWidget>
#include <map>
#include <utility>

namespace qv {

class StringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int defaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Rows including the header row, and columns.
    int RowCount() const { return rowCount() + 1; }
    int ColCount() const { return columnCount(); }

    QString Cell(int col, int row) const;
    // Marks the cell for repainting only. Throws EListError for a negative
    // column or row (with that index in the message).
    void SetCell(int col, int row, const QString& text);

    int DefaultRowHeight() const;
    // The height of every row, the header row included.
    void setDefaultRowHeight(int height);

protected:
    // Typing does not move to a cell whose text starts with the letters typed.
    void keyboardSearch(const QString&) override {}

private:
    std::map<std::pair<int, int>, QString> hiddenCells_;
};

}  // namespace qv
