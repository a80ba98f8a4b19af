#pragma once
// A chart: a QCustomPlot drawn on the button-face colour inside a raised
// bevel one pixel wide, like the panels around it.

#include <qcustomplot.h>

namespace qv {

class Chart : public QCustomPlot {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv
