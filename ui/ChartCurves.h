#pragma once
// What the main window's three charts draw from the results: the curves that
// each chart's series joins (a Run, and each file opened since), the curves
// kept to compare, each in a colour of its own and named in a legend, and
// each chart's choice of axes.
//
// A Run and the files opened after it go into one series per chart, as
// they always have; the newest of them, the last Run's points or the last
// opened file's, is the curve that can be kept. A kept curve shows on all
// three charts, as its Ef, n and p come from the one calculation, and stays
// through further Runs, Opens and Clears until the comparison curves are
// removed. The legend shows only while there is something to compare.
//
// The axes are each chart's own. x: 1000/T, optionally with T in K along
// the top, or T in K. n and p: their data's logarithmic range, or one that
// starts at 1 cm^-3. Ef: from the valence band edge, or from the intrinsic
// level Ei of the model that computed each curve (Ef - Ei). With every
// choice left as at first, the charts are drawn exactly as before.

#include <qcustomplot.h>

#include <QColor>
#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "model/Carrier.h"
#include "model/Model.h"

namespace qv {

class ChartReadout;
class ChartZoom;
class LineSeries;

// The intrinsic level Ei (eV above Ev) at temperature T (K) of the model that
// computed a curve; NaN where it has none.
using IntrinsicLevelAt = std::function<double(double T)>;

// The axes of one chart; as constructed, those the chart was made with.
struct AxisChoice {
    bool temperatureAxis = false;      // x is T in K, not 1000/T
    bool kelvinOnTop = false;          // with 1000/T along the bottom: T in K along the top
    bool rangeFromOne = false;         // n, p: the range starts at 1 cm^-3
    bool relativeToIntrinsic = false;  // Ef: Ef - Ei instead of Ef

    friend bool operator==(const AxisChoice&, const AxisChoice&) = default;
};

// A curve: the rows drawn, under its name, with its model's Ei, and the
// model itself with its inputs when it is known (a Run's; not a file's that
// records none).
struct Curve {
    QString name;
    IntrinsicLevelAt intrinsicLevel;
    std::vector<ResultRow> rows;
    std::optional<ModelConfiguration> model;
};

class ChartCurves {
    Q_DECLARE_TR_FUNCTIONS(ChartCurves)
public:
    enum class Quantity { FermiLevel, Electrons, Holes };

    // A chart as the window made it, with its series, its read-out and its
    // zoom.
    struct Chart {
        QCustomPlot* plot;
        LineSeries* series;
        ChartReadout* readout;
        ChartZoom* zoom;
        Quantity quantity;
    };

    // Takes the charts' axes and read-outs as they are now for their own,
    // those that the restore item gives back.
    explicit ChartCurves(const std::array<Chart, 3>& charts);

    // A new curve begins: the rows added from now on are its.
    void BeginCurve(const QString& name, IntrinsicLevelAt intrinsicLevel,
                    std::optional<ModelConfiguration> model);
    // The newest curve the series shows, nullptr when they show none.
    const Curve* Newest() const { return shown_.empty() ? nullptr : &shown_.back(); }
    // Adds the row to the newest curve and its point to each chart's series
    // (as the chart's axes show it); x = 1000/T as the window computed it.
    // Only marks the charts for repainting.
    void AddRow(const ResultRow& row, double x);
    // The series have been emptied: no curve is shown any more.
    void ClearCurves();

    // Whether the newest curve has points and has not been kept yet.
    bool CanKeepNewest() const;
    // Keeps the newest curve on every chart, in the next colour, and lists
    // it in the legends.
    void KeepNewest();
    const std::vector<Curve>& Comparisons() const { return comparisons_; }
    void RemoveComparisons();

    const AxisChoice& Choice(int chart) const { return choices_.at(std::size_t(chart)); }
    // Shows the chart with the axes chosen: its zoom is undone first, and
    // the curves are drawn anew when a choice changes where they lie.
    void Choose(int chart, const AxisChoice& choice);
    Quantity QuantityOf(int chart) const { return charts_.at(std::size_t(chart)).quantity; }
    // The index of the chart, -1 for none of them.
    int IndexOf(const QCustomPlot* plot) const;

private:
    // The colour of the k-th comparison curve (k from 0).
    static QColor ComparisonColour(std::size_t k);

    struct Comparison {
        std::array<LineSeries*, 3> series;
    };
    struct OriginalAxes {
        QString xLabel;
        QString yLabel;
        QCPRange xRange;
        bool xFollows;
        QString valueName;  // of the read-out
    };

    QPointF PointOf(int chart, const Curve& curve, const ResultRow& row, double x) const;
    void Redraw(int chart);
    void Fill(int chart, LineSeries* series, const Curve& curve) const;
    void ApplyAxes(int chart);
    void UpdateLegends();
    QString ShownName() const;

    std::array<Chart, 3> charts_;
    std::array<OriginalAxes, 3> original_;
    std::array<AxisChoice, 3> choices_{};
    // The curves that the series show, oldest first, since they were last
    // emptied.
    std::vector<Curve> shown_;
    bool newestKept_ = false;
    std::vector<Curve> comparisons_;
    std::vector<Comparison> comparisonSeries_;
};

}  // namespace qv
