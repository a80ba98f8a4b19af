#include "platform/qt/LineSeries.h"

#include <algorithm>
#include <cmath>

#include "platform/Exception.h"

namespace qv {

LineSeries::LineSeries(QCustomPlot* chart)
    : QObject(chart), graph_(chart->addGraph(chart->xAxis, chart->yAxis)) {
    graph_->setPen(QPen(Qt::red, 1));
    graph_->setLineStyle(QCPGraph::lsLine);
    graph_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    graph_->setBrush(Qt::NoBrush);
    graph_->removeFromLegend();
}

void LineSeries::Clear() {
    graph_->data()->clear();
    hasNaNKey_ = false;
    MarkForRepaint();
}

void LineSeries::AddXY(double x, double y) {
    QCPGraphDataContainer& data = *graph_->data();
    const QCPGraphData point(x, y);
    const int index = InsertionIndex(x);
    if (std::isnan(x)) hasNaNKey_ = true;
    if (index == data.size() || index == 0) {
        // The container appends a point that is not less than its last one
        // and prepends one that is less than its first one: the same places
        // as ours. (In between it would insert before equal keys, not after.)
        data.add(point);
    } else {
        // Grow by a copy of the last point, which the container appends,
        // then shift the tail up by one and put the point in the gap.
        data.add(*(data.constEnd() - 1));
        const auto gap = data.begin() + index;
        std::move_backward(gap, data.end() - 1, data.end());
        *gap = point;
    }
    MarkForRepaint();
}

int LineSeries::Count() const { return graph_->data()->size(); }

double LineSeries::X(int i) const { return At(i).key; }

double LineSeries::Y(int i) const { return At(i).value; }

int LineSeries::InsertionIndex(double x) const {
    const QCPGraphDataContainer& data = *graph_->data();
    if (!hasNaNKey_) {
        const auto after = std::upper_bound(data.constBegin(), data.constEnd(), x,
                                            [](double key, const QCPGraphData& p) { return key < p.key; });
        return static_cast<int>(after - data.constBegin());
    }
    int i = data.size();
    while (i > 0 && x < data.at(i - 1)->key) --i;
    return i;
}

const QCPGraphData& LineSeries::At(int i) const {
    if (i < 0 || i >= Count()) throw EListError(i);
    return *graph_->data()->at(i);
}

void LineSeries::MarkForRepaint() { graph_->parentPlot()->replot(QCustomPlot::rpQueuedReplot); }

}  // namespace qv
