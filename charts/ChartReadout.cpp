#include "charts/ChartReadout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "charts/ChartLegend.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Guard.h"

namespace qv {

namespace {

// Whether the value can be drawn on the axis at all: a logarithmic axis has
// no place for 0 or a negative value.
bool Drawable(const QCPAxis* axis, double value) {
    if (!std::isfinite(value)) return false;
    return axis->scaleType() != QCPAxis::stLogarithmic || value > 0.0;
}

// The plotting area with its edges: QCustomPlot puts the ends of an axis's
// range on the pixels just outside the area's rectangle (the right and the
// top ones), where the data's extremes lie once the axes follow it.
bool InsidePlot(const QRect& plot, double x, double y) {
    return QRectF(plot).adjusted(-1, -1, 1, 1).contains(x, y);
}

constexpr const char* kLayerName = "readout";

// The label's distance from the marked point, in pixels, along each axis.
constexpr int kLabelOffset = 8;

}  // namespace

int NearestPoint(const QCPGraph& graph, QPointF at) {
    const QCPAxis* xAxis = graph.keyAxis();
    const QCPAxis* yAxis = graph.valueAxis();
    const QCPGraphDataContainer& data = *graph.data();
    const QRect plot = xAxis->axisRect()->rect();
    const QCPRange keys = xAxis->range();

    int nearest = -1;
    double nearestSquared = std::numeric_limits<double>::infinity();
    // Looks at point i; false once no point farther out on this side can be
    // nearer: the horizontal distance alone only grows from here on.
    auto look = [&](int i) {
        const QCPGraphData& point = *data.at(i);
        // Beyond the axis's range the points only get farther off the plot.
        if (point.key < keys.lower || point.key > keys.upper) return false;
        const double dx = xAxis->coordToPixel(point.key) - at.x();
        if (dx * dx >= nearestSquared) return false;
        if (!Drawable(yAxis, point.value)) return true;
        const double y = yAxis->coordToPixel(point.value);
        const double dy = y - at.y();
        if (InsidePlot(plot, at.x() + dx, y) && dx * dx + dy * dy < nearestSquared) {
            nearest = i;
            nearestSquared = dx * dx + dy * dy;
        }
        return true;
    };

    const double key = xAxis->pixelToCoord(at.x());
    const auto split = std::lower_bound(data.constBegin(), data.constEnd(), key,
                                        [](const QCPGraphData& p, double k) { return p.key < k; });
    const int first = static_cast<int>(split - data.constBegin());
    for (int i = first; i < data.size() && look(i); ++i) {
    }
    for (int i = first - 1; i >= 0 && look(i); --i) {
    }
    return nearest;
}

ChartReadout::ChartReadout(QCPGraph* graph, QString valueName, QString unit, Format format)
    : QObject(graph->parentPlot()),
      chart_(graph->parentPlot()),
      graph_(graph),
      valueName_(std::move(valueName)),
      unit_(std::move(unit)),
      format_(std::move(format)) {
    if (!chart_->layer(kLayerName))
        chart_->addLayer(kLayerName, chart_->layer("overlay"), QCustomPlot::limBelow);
    layer_ = chart_->layer(kLayerName);
    layer_->setMode(QCPLayer::lmBuffered);

    marker_ = new QCPItemTracer(chart_);
    marker_->setLayer(layer_);
    marker_->position->setAxes(graph->keyAxis(), graph->valueAxis());
    marker_->setStyle(QCPItemTracer::tsCircle);
    marker_->setSize(9);
    marker_->setPen(QPen(Qt::blue, 1.5));
    marker_->setBrush(Qt::NoBrush);

    label_ = new QCPItemText(chart_);
    label_->setLayer(layer_);
    label_->position->setParentAnchor(marker_->position);
    label_->position->setType(QCPItemPosition::ptAbsolute);
    // The numbers take the locale's decimal separator and may be written
    // with superscripts and signs (cm⁻³, × 10⁻⁵): characters the window's
    // face may lack.
    label_->setFont(WithFallbackFonts(chart_->font()));
    label_->setColor(chart_->palette().color(QPalette::ToolTipText));
    label_->setBrush(chart_->palette().toolTipBase());
    label_->setPen(QPen(Qt::black));
    label_->setPadding(QMargins(4, 2, 4, 2));
    label_->setTextAlignment(Qt::AlignLeft);
    label_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (QCPAbstractItem* item :
         {static_cast<QCPAbstractItem*>(marker_), static_cast<QCPAbstractItem*>(label_)}) {
        item->setSelectable(false);
        item->setVisible(false);
    }
    chart_->setMouseTracking(true);
    chart_->installEventFilter(this);
    connect(chart_, &QCustomPlot::beforeReplot, this, &ChartReadout::HideIfPointChanged);
    connect(chart_, &QCustomPlot::afterLayout, this, &ChartReadout::FollowMarkedPoint);
}

void ChartReadout::ShowNearest(QPointF at) {
    if (!InsidePlot(chart_->axisRect()->rect(), at.x(), at.y())) {
        Mark(nullptr, -1);
        return;
    }
    // The first graph wins a tie: the others are looked at after it and
    // must be nearer.
    QCPGraph* nearestGraph = nullptr;
    int nearest = -1;
    double nearestSquared = std::numeric_limits<double>::infinity();
    QList<QCPGraph*> graphs{graph_};
    for (int g = 0; g < chart_->graphCount(); ++g)
        if (chart_->graph(g) != graph_) graphs << chart_->graph(g);
    for (QCPGraph* graph : graphs) {
        if (!graph->visible() || graph->keyAxis() != graph_->keyAxis() ||
            graph->valueAxis() != graph_->valueAxis())
            continue;
        const int index = NearestPoint(*graph, at);
        if (index < 0) continue;
        const QCPGraphData& point = *graph->data()->at(index);
        const double dx = graph->keyAxis()->coordToPixel(point.key) - at.x();
        const double dy = graph->valueAxis()->coordToPixel(point.value) - at.y();
        if (dx * dx + dy * dy < nearestSquared) {
            nearestGraph = graph;
            nearest = index;
            nearestSquared = dx * dx + dy * dy;
        }
    }
    Mark(nearestGraph, nearest);
}

void ChartReadout::Hide() { Mark(nullptr, -1); }

void ChartReadout::SetValueName(const QString& valueName) { valueName_ = valueName; }

void ChartReadout::SetKeyIsTemperature(bool keyIsTemperature) { keyIsTemperature_ = keyIsTemperature; }

void ChartReadout::SetNameEveryGraph(bool nameEveryGraph) { nameEveryGraph_ = nameEveryGraph; }

void ChartReadout::Mark(QCPGraph* graph, int index) {
    if (index == marked_ && graph == markedGraph_ && (index < 0 || MarkedPointUnchanged())) return;
    marked_ = index;
    markedGraph_ = graph;
    const bool shown = index >= 0;
    marker_->setVisible(shown);
    label_->setVisible(shown);
    if (shown) {
        markedPoint_ = *graph->data()->at(index);
        marker_->position->setCoords(markedPoint_.key, markedPoint_.value);
        label_->setText(TextFor(*graph, markedPoint_));
        PlaceLabel();
    }
    Repaint();
}

QString ChartReadout::TextFor(const QCPGraph& graph, const QCPGraphData& point) const {
    const double T = keyIsTemperature_ ? point.key : 1000.0 / point.key;
    const double inverse = keyIsTemperature_ ? 1000.0 / point.key : point.key;
    // A value without a unit (a fraction) ends with its number.
    const QString value = unit_.isEmpty() ? format_(point.value) : format_(point.value) + u' ' + unit_;
    const QString text = QStringLiteral("温度 T = %1 K\n1000/T = %2\n%3 = %4")
                             .arg(format_(T), format_(inverse), valueName_, value);
    if ((&graph == graph_ && !nameEveryGraph_) || graph.name().isEmpty()) return text;
    // A long name takes several lines rather than reach beyond the plot.
    const QMargins padding = label_->padding();
    const int width = chart_->axisRect()->rect().width() - padding.left() - padding.right() - 2;
    return WrappedAtCommas(graph.name(), label_->font(), width) + u'\n' + text;
}

// Above and to the right of the point, or on the other side of it where the
// label would reach beyond the plotting area; moved along the edge it would
// cross where it is too wide for either side, so that it is never cut off.
void ChartReadout::PlaceLabel() {
    const QPointF point = marker_->position->pixelPosition();
    const QSize text =
        QFontMetrics(label_->font()).boundingRect(QRect(), Qt::AlignLeft, label_->text()).size();
    const QSize size = text.grownBy(label_->padding());
    const QRect plot = chart_->axisRect()->rect();
    double left = point.x() + kLabelOffset;
    if (left + size.width() > plot.right()) left = point.x() - kLabelOffset - size.width();
    left = std::max<double>(plot.left() + 1, std::min<double>(left, plot.right() - size.width()));
    double top = point.y() - kLabelOffset - size.height();
    if (top < plot.top()) top = point.y() + kLabelOffset;
    top = std::max<double>(plot.top() + 1, std::min<double>(top, plot.bottom() - size.height()));
    label_->position->setCoords(left - point.x(), top - point.y());
}

// A zoom or pan moves the marked point: once the plotting area is laid out,
// before anything is drawn, its label is placed anew, or both are hidden when
// the point has left the plotting area.
void ChartReadout::FollowMarkedPoint() {
    if (marked_ < 0) return;
    const QPointF point = marker_->position->pixelPosition();
    if (InsidePlot(chart_->axisRect()->rect(), point.x(), point.y()))
        PlaceLabel();
    else
        Unmark();
}

// Whether the marked index still holds the point that was marked there: a
// Run, Clear or Open changes the points.
bool ChartReadout::MarkedPointUnchanged() const {
    if (!markedGraph_) return false;
    const QCPGraphDataContainer& data = *markedGraph_->data();
    return marked_ < data.size() && data.at(marked_)->key == markedPoint_.key &&
           data.at(marked_)->value == markedPoint_.value;
}

void ChartReadout::HideIfPointChanged() {
    if (marked_ >= 0 && !MarkedPointUnchanged()) Unmark();
}

// Hides the marker and label without repainting: for the replot under way.
void ChartReadout::Unmark() {
    marked_ = -1;
    markedGraph_ = nullptr;
    marker_->setVisible(false);
    label_->setVisible(false);
}

void ChartReadout::Repaint() { layer_->replot(); }

QString ChartReadout::LabelText() const { return marked_ >= 0 ? label_->text() : QString(); }

QRect ChartReadout::LabelRect() const {
    if (marked_ < 0) return {};
    return QRectF(label_->topLeft->pixelPosition(), label_->bottomRight->pixelPosition()).toAlignedRect();
}

bool ChartReadout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != chart_) return false;
    auto handle = [&] {
        switch (event->type()) {
        case QEvent::MouseMove: ShowNearest(static_cast<QMouseEvent*>(event)->position()); break;
        case QEvent::Leave:
        case QEvent::Hide: Hide(); break;
        default: break;
        }
    };
    RunGuarded(handle);
    return false;
}

}  // namespace qv
