// The result display of the main window: chart points, grid cells and the
// progress bar.

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/FloatFaults.h"
#include "platform/qt/Locale.h"
#include "ui/CellText.h"
#include "ui/Unit1.h"

namespace qv {

namespace {
QString CellText(double v) { return QString::fromStdString(FormatCell(v, DecimalSeparator())); }
}  // namespace

void TForm1::ShowRow(const ResultRow& row) {
    // A loaded temperature of 0 is a division by zero, reported before
    // anything of the row is shown.
    const double x = CheckedDivide(1000.0, row.T);
    Series1->AddXY(x, row.Ef);
    Series2->AddXY(x, row.n);
    Series3->AddXY(x, row.p);

    // Row 0 is the header row, which a loaded T between -10 and 10 K
    // overwrites; rows above 100 are kept but never shown; a negative row
    // raises EListError when its first cell is written.
    const int r = GridRowOf(row.T);
    const std::array<double, 4> values{row.T, row.Ef, row.n, row.p};
    for (int col = 0; col < 4; ++col) StringGrid1->SetCell(col, r, CellText(values[col]));
}

void TForm1::ClearResults() {
    Series1->Clear();
    Series2->Clear();
    Series3->Clear();
}

void TForm1::BlankGridRows() {
    for (int r = 1; r <= ResultTable::kRowCount; ++r)
        for (int col = 0; col < 4; ++col) StringGrid1->SetCell(col, r, QString());
}

void TForm1::StepStarted(double T) { SetProgress(static_cast<int>(std::trunc(T + 10.0))); }

void TForm1::RowReady(int, const ResultRow& row) {
    ShowRow(row);
    SetProgress(0);
}

// QProgressBar ignores a value outside its range; the last step's 1010 must
// show a full bar, so the position is held to the range. setValue would also
// repaint the bar at once, and with it every dirty part of the window, 200
// times a Run; with its updates held, the position only marks the bar for
// the next paint, like the charts and the grid.
void TForm1::SetProgress(int position) {
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(std::clamp(position, ProgressBar1->minimum(), ProgressBar1->maximum()));
    ProgressBar1->setUpdatesEnabled(true);
}

}  // namespace qv
