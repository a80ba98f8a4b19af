#pragma once
// The look the window's charts share: a title in blue above the plot, the
// axes' titles and numbers in the chart font, black, the top and right axes
// as bare lines that close the frame around the plotting area, the pattern
// of a linear axis's numbers, and the read-out's numbers.

#include <qcustomplot.h>

#include <QString>

namespace qv {

// The numbers along a linear axis (and the kelvin along the top).
inline constexpr const char* kLinearPattern = "#,##0.###";

// A value as the read-out shows it (ui/ReadoutNumber.h), with the user's
// decimal separator.
QString ReadoutText(double v);

// Puts the title in a row of its own above the plot and hides the legend.
void AddChartTitle(QCustomPlot* chart, const QString& title);

// The axis's title, and its title and numbers in the chart font, in black.
void StyleAxis(QCPAxis* axis, const QString& title);

// The top and right axes drawn as lines without ticks or numbers.
void CloseFrame(QCustomPlot* chart);

}  // namespace qv
