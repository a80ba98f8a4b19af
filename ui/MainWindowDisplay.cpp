// The result display of the main window: chart points, grid cells and the
// progress bar.

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "charts/ChartReadout.h"
#include "charts/ChartZoom.h"
#include "platform/FloatFaults.h"
#include "platform/qt/Locale.h"
#include "ui/BandWindow.h"
#include "ui/CellText.h"
#include "ui/ChartLook.h"
#include "ui/MainWindow.h"

namespace qv {

namespace {
QString CellText(double v) { return QString::fromStdString(FormatCell(v, DecimalSeparator())); }

// What the readout of each chart calls its value, and the value's unit.
struct ReadoutTexts {
    const char* valueName;
    const char* unit;
};
const std::array<ReadoutTexts, 3> kReadoutTexts{{
    {"フェルミ準位 Ef", "eV"},
    {"電子濃度 n", "cm⁻³"},
    {"正孔濃度 p", "cm⁻³"},
}};
}  // namespace

// Each chart can be read off point by point, zoomed and panned. Its label
// writes the numbers to be read at a glance, four digits and a power of
// ten; the grid keeps every digit.
void MainWindow::ConfigureChartMouse() {
    const std::array<LineSeries*, 3> series{fermiLevelSeries, electronSeries, holeSeries};
    for (std::size_t i = 0; i < series.size(); ++i) {
        QCPGraph* graph = series[i]->Graph();
        new ChartReadout(graph, QString::fromUtf8(kReadoutTexts[i].valueName),
                         QString::fromUtf8(kReadoutTexts[i].unit), ReadoutText);
        chartZooms[i] = new ChartZoom(graph->parentPlot());
    }
}

void MainWindow::RestoreChartRanges() {
    for (ChartZoom* zoom : chartZooms) zoom->Restore();
    if (bandWindow_) bandWindow_->RestoreRanges();
}

void MainWindow::ShowRow(const ResultRow& row) {
    AddChartPoints(row);
    // Row 0 is the header row, which a loaded T between -10 and 10 K
    // overwrites; rows above 100 are kept but never shown; a negative row
    // raises EListError when its first cell is written.
    WriteGridRow(GridRowOf(row.T), row);
}

void MainWindow::AddChartPoints(const ResultRow& row) {
    // A loaded temperature of 0 is a division by zero, reported before
    // anything of the row is shown.
    const double x = CheckedDivide(1000.0, row.T);
    curves_->AddRow(row, x);
    if (bandWindow_) bandWindow_->AddRow(row.T, row.Ef);
}

void MainWindow::WriteGridRow(int r, const ResultRow& row) {
    const std::array<double, 4> values{row.T, row.Ef, row.n, row.p};
    StringGrid* grid = ResultGrid();
    for (int col = 0; col < 4; ++col) grid->SetCell(col, r, CellText(values[col]));
}

void MainWindow::ClearResults() {
    fermiLevelSeries->Clear();
    electronSeries->Clear();
    holeSeries->Clear();
    curves_->ClearCurves();
    if (bandWindow_) bandWindow_->Clear();
}

void MainWindow::BlankGridRows() {
    StringGrid* grid = ResultGrid();
    for (int r = 1; r <= ResultTable::kRowCount; ++r)
        for (int col = 0; col < 4; ++col) grid->SetCell(col, r, QString());
}

void MainWindow::StepStarted(double T) {
    stepTemperature_ = T;
    SetProgress(static_cast<int>(std::trunc(T + 10.0)));
}

void MainWindow::RowReady(int k, const ResultRow& row) {
    computedRows_ = k;
    ShowRow(row);
    SetProgress(0);
}

// QProgressBar ignores a value outside its range; the last step's 1010 must
// show a full bar, so the position is held to the range. setValue would also
// repaint the bar at once, and with it every dirty part of the window, 200
// times a Run; with its updates held, the position only marks the bar for
// the next paint, like the charts and the grid.
void MainWindow::SetProgress(int position) {
    progressBar->setUpdatesEnabled(false);
    progressBar->setValue(std::clamp(position, progressBar->minimum(), progressBar->maximum()));
    progressBar->setUpdatesEnabled(true);
}

}  // namespace qv
