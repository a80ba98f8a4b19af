#include "ui/ChartLook.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/Locale.h"
#include "ui/ReadoutNumber.h"

namespace qv {

void AddChartTitle(QCustomPlot* chart, const QString& title) {
    auto* element = new QCPTextElement(chart, title, ChartFont());
    element->setTextColor(Qt::blue);
    chart->plotLayout()->insertRow(0);
    chart->plotLayout()->addElement(0, 0, element);
    chart->legend->setVisible(false);
}

void StyleAxis(QCPAxis* axis, const QString& title) {
    const QFont font = ChartFont();
    axis->setLabel(title);
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
    axis->setLabelColor(Qt::black);
    axis->setTickLabelColor(Qt::black);
}

void CloseFrame(QCustomPlot* chart) {
    for (QCPAxis* edge : {chart->xAxis2, chart->yAxis2}) {
        edge->setVisible(true);
        edge->setTicks(false);
        edge->setTickLabels(false);
    }
}

QString ReadoutText(double v) { return QString::fromStdString(FormatReadout(v, DecimalSeparator())); }

}  // namespace qv
