#include "platform/qt/Chart.h"

#include <qdrawutil.h>

#include <QPainter>

namespace qv {

Chart::Chart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(palette().button());
    // A chart is looked at, never typed into.
    setFocusPolicy(Qt::NoFocus);
}

void Chart::paintEvent(QPaintEvent* event) {
    QCustomPlot::paintEvent(event);
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), false, 1);
}

}  // namespace qv
