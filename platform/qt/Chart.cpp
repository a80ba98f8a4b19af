#include "platform/qt/Chart.h"

#include <QPainter>
#include <qdrawutil.h>

namespace qv {

Chart::Chart(QWidget* parent) : QCustomPlot(parent) { setBackground(palette().button()); }

void Chart::paintEvent(QPaintEvent* event) {
    QCustomPlot::paintEvent(event);
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), false, 1);
}

}  // namespace qv
