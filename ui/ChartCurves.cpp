#include "ui/ChartCurves.h"

#include <qcustomplot.h>

#include <cmath>
#include <limits>

#include "charts/ChartAxes.h"
#include "charts/ChartLegend.h"
#include "charts/ChartReadout.h"
#include "charts/ChartZoom.h"
#include "charts/LineSeries.h"
#include "ui/ChartLook.h"

namespace qv {

namespace {

// The floor of n and p chosen to start at 1 cm^-3.
constexpr double kDensityFloor = 1.0;

// The colours of the comparison curves in turn: the Okabe-Ito colours that
// stand apart from the series' red and from each other, also for readers
// with red-green colour blindness, and on white as on the button face.
constexpr std::array<QRgb, 6> kComparisonColours{0x0072B2, 0x009E73, 0xE69F00, 0xCC79A7, 0x56B4E9, 0x000000};

}  // namespace

QColor ChartCurves::ComparisonColour(std::size_t k) {
    return QColor::fromRgb(kComparisonColours[k % kComparisonColours.size()]);
}

ChartCurves::ChartCurves(const std::array<Chart, 3>& charts) : charts_(charts) {
    for (std::size_t i = 0; i < charts.size(); ++i) {
        QCustomPlot* plot = charts[i].plot;
        original_[i] = {plot->xAxis->label(), plot->yAxis->label(), plot->xAxis->range(),
                        FollowsData(plot->xAxis), charts[i].readout->ValueName()};
    }
}

int ChartCurves::IndexOf(const QCustomPlot* plot) const {
    for (std::size_t i = 0; i < charts_.size(); ++i)
        if (charts_[i].plot == plot) return int(i);
    return -1;
}

void ChartCurves::BeginCurve(const QString& name, IntrinsicLevelAt intrinsicLevel,
                             std::optional<ModelConfiguration> model) {
    shown_.push_back({name, std::move(intrinsicLevel), {}, std::move(model)});
    newestKept_ = false;
    UpdateLegends();
}

void ChartCurves::AddRow(const ResultRow& row, double x) {
    // Rows shown without a curve begun (by a caller of ShowRow of its own)
    // belong to one without a name or a model.
    if (shown_.empty()) shown_.push_back({QString(), nullptr, {}, std::nullopt});
    Curve& curve = shown_.back();
    curve.rows.push_back(row);
    for (int i = 0; i < int(charts_.size()); ++i) {
        const QPointF point = PointOf(i, curve, row, x);
        charts_[std::size_t(i)].series->AddXY(point.x(), point.y());
    }
}

void ChartCurves::ClearCurves() {
    shown_.clear();
    newestKept_ = false;
    UpdateLegends();
}

bool ChartCurves::CanKeepNewest() const {
    return !shown_.empty() && !shown_.back().rows.empty() && !newestKept_;
}

void ChartCurves::KeepNewest() {
    if (!CanKeepNewest()) return;
    comparisons_.push_back(shown_.back());
    newestKept_ = true;
    const QColor colour = ComparisonColour(comparisons_.size() - 1);
    Comparison added{};
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        QCustomPlot* plot = charts_[i].plot;
        auto* series = new LineSeries(plot);
        series->Graph()->setPen(QPen(colour, 1));
        series->Graph()->setName(comparisons_.back().name);
        Fill(int(i), series, comparisons_.back());
        // The series' own curve stays in front of the kept ones: a graph
        // set on its layer again goes to the top of it.
        QCPGraph* own = charts_[i].series->Graph();
        own->setLayer(own->layer());
        added.series[i] = series;
    }
    comparisonSeries_.push_back(added);
    UpdateLegends();
}

void ChartCurves::RemoveComparisons() {
    for (const Comparison& comparison : comparisonSeries_) {
        for (std::size_t i = 0; i < charts_.size(); ++i) {
            charts_[i].plot->removeGraph(comparison.series[i]->Graph());
            delete comparison.series[i];
        }
    }
    comparisonSeries_.clear();
    comparisons_.clear();
    UpdateLegends();
}

// The series' legend entry names the curves it joins; the kept curves
// follow in the order they were kept.
void ChartCurves::UpdateLegends() {
    const QString shownName = ShownName();
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        QList<QCPGraph*> listed;
        if (!comparisonSeries_.empty()) {
            QCPGraph* own = charts_[i].series->Graph();
            own->setName(shownName);
            if (!shown_.empty()) listed << own;
            for (const Comparison& comparison : comparisonSeries_) listed << comparison.series[i]->Graph();
        }
        // A chart whose legend never showed is left as it is.
        if (!listed.isEmpty() || charts_[i].plot->legend->visible()) ListInLegend(charts_[i].plot, listed);
    }
}

QString ChartCurves::ShownName() const {
    QStringList names;
    for (const Curve& curve : shown_) names << (curve.name.isEmpty() ? tr("(名前なし)") : curve.name);
    return names.join(QStringLiteral(" + "));
}

QPointF ChartCurves::PointOf(int chart, const Curve& curve, const ResultRow& row, double x) const {
    const AxisChoice& choice = choices_[std::size_t(chart)];
    const double key = choice.temperatureAxis ? row.T : x;
    switch (charts_[std::size_t(chart)].quantity) {
    case Quantity::FermiLevel: {
        if (!choice.relativeToIntrinsic) return {key, row.Ef};
        const double Ei =
            curve.intrinsicLevel ? curve.intrinsicLevel(row.T) : std::numeric_limits<double>::quiet_NaN();
        return {key, row.Ef - Ei};
    }
    case Quantity::Electrons: return {key, row.n};
    case Quantity::Holes: return {key, row.p};
    }
    return {key, 0.0};
}

void ChartCurves::Fill(int chart, LineSeries* series, const Curve& curve) const {
    series->Clear();
    for (const ResultRow& row : curve.rows) {
        const QPointF point = PointOf(chart, curve, row, 1000.0 / row.T);
        series->AddXY(point.x(), point.y());
    }
}

// The points in the order they were first added, so that points of equal x
// keep their order, as in the series as it was.
void ChartCurves::Redraw(int chart) {
    LineSeries* series = charts_[std::size_t(chart)].series;
    series->Clear();
    for (const Curve& curve : shown_) {
        for (const ResultRow& row : curve.rows) {
            const QPointF point = PointOf(chart, curve, row, 1000.0 / row.T);
            series->AddXY(point.x(), point.y());
        }
    }
    for (const Comparison& comparison : comparisonSeries_) {
        const std::size_t k = std::size_t(&comparison - comparisonSeries_.data());
        Fill(chart, comparison.series[std::size_t(chart)], comparisons_[k]);
    }
}

void ChartCurves::Choose(int chart, const AxisChoice& choice) {
    AxisChoice& current = choices_.at(std::size_t(chart));
    const bool moved = choice.temperatureAxis != current.temperatureAxis ||
                       choice.relativeToIntrinsic != current.relativeToIntrinsic;
    charts_[std::size_t(chart)].zoom->Restore();
    current = choice;
    ApplyAxes(chart);
    if (moved) Redraw(chart);
    charts_[std::size_t(chart)].plot->replot(QCustomPlot::rpQueuedReplot);
}

void ChartCurves::ApplyAxes(int chart) {
    const Chart& c = charts_[std::size_t(chart)];
    const OriginalAxes& original = original_[std::size_t(chart)];
    const AxisChoice& choice = choices_[std::size_t(chart)];
    QCPAxis* x = c.plot->xAxis;
    QCPAxis* y = c.plot->yAxis;

    if (choice.temperatureAxis) {
        x->setLabel(tr("温度　T [K]"));
        FollowData(x);
    } else {
        x->setLabel(original.xLabel);
        if (!original.xFollows) {
            StopFollowingData(x);
            x->setRange(original.xRange);
        }
    }
    ShowReciprocalAxis(x, c.plot->xAxis2, 1000.0, kLinearPattern, tr("温度　T [K]"),
                       choice.kelvinOnTop && !choice.temperatureAxis);
    c.readout->SetKeyIsTemperature(choice.temperatureAxis);

    if (c.quantity == Quantity::FermiLevel) {
        y->setLabel(choice.relativeToIntrinsic ? tr("フェルミ準位　Ｅｆ（Ｔ）－Ｅｉ（Ｔ） [eV]")
                                               : original.yLabel);
        c.readout->SetValueName(choice.relativeToIntrinsic ? tr("フェルミ準位 Ef − Ei") : original.valueName);
    } else {
        SetFollowingFloor(y, choice.rangeFromOne ? kDensityFloor : std::numeric_limits<double>::quiet_NaN());
    }
}

}  // namespace qv
