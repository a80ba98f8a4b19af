#pragma once
// The band diagram, a window of its own beside the main window, of the
// newest curve that the main window's charts show (the last Run's, or the
// last opened file's when a file was opened after it): the band edges Ec and
// Ev, each donor's and acceptor's level, the Fermi level Ef and the
// intrinsic level Ei against the temperature, in eV above Ev, with a legend;
// and beside it the fraction of each species that is ionised.
//
// A curve whose model is known (a Run's, or a file's that records its model)
// draws every line of that model. A file that records none was written by
// the designed model: its Ef is drawn with that model's band edges and Ei,
// and no species, as the file does not hold the inputs their levels need; a
// note says so. A species of density 0 is not in the sample and is left out.
//
// Both charts are read off, zoomed and panned with the mouse as the main
// window's are; their x axis is T in K at first, or 1000/T (with T along
// the top if chosen). While the window is hidden the curve is only noted,
// and drawn when the window shows again, so that a Run or a change of the
// model costs nothing here while nobody looks.

#include <QDialog>
#include <QPen>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "model/Model.h"

class QCustomPlot;
class QLabel;
class QPushButton;

namespace qv {

class Chart;
class ChartReadout;
class ChartZoom;
class LineSeries;

class BandWindow : public QDialog {
    Q_OBJECT
public:
    explicit BandWindow(QWidget* parent = nullptr);

    // Shows the window, or brings it to the front when it already shows.
    // The first showing is beside the main window where the screen has
    // room; later ones where it was left.
    void ShowInFront();

    // A new curve begins, of the model when it is known: the rows added from
    // now on are its, and the diagram shows it alone.
    void Begin(const QString& name, const std::optional<ModelConfiguration>& model);
    // Adds the curve's row at temperature T (K) with its Fermi level (eV
    // above Ev). A row without a curve begun starts one without a name or a
    // model. Only marks the charts for repainting.
    void AddRow(double T, double Ef);
    // No curve: the charts are empty.
    void Clear();

    // Puts both charts back to their own ranges (a double click on either
    // does it for that one).
    void RestoreRanges();

    // The x axis of both charts: T in K (as at first) or 1000/T, and with
    // 1000/T, T in K along the top.
    bool TemperatureAxis() const { return temperatureAxis_; }
    bool KelvinOnTop() const { return kelvinOnTop_; }
    // Chooses the x axis; each chart's zoom is undone first.
    void ChooseXAxis(bool temperatureAxis, bool kelvinOnTop);

    // Whether the chart is one of this window's.
    bool Holds(const QCustomPlot* chart) const;

    // The levels against T, and the ionised fractions.
    Chart* levelChart;
    Chart* ionisedChart;
    // What the diagram is of: the curve's name, or how to get one.
    QLabel* curveLabel;
    // Why a file's diagram lacks its species; hidden otherwise.
    QLabel* noteLabel;
    QPushButton* closeButton;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A chart with its series: the first, made with the chart, is the one
    // its read-out starts from; those beyond the lines in use are empty and
    // hidden.
    struct Plot {
        Chart* chart;
        std::vector<LineSeries*> series;
        ChartReadout* readout;
        ChartZoom* zoom;
    };
    // A line of a chart: its name in the legend and the read-out, its pen.
    struct Line {
        QString name;
        QPen pen;
    };

    void BuildControls();
    Plot MakePlot(Chart* chart, const QString& title, const QString& yTitle, const QString& valueName,
                  const QString& unit);
    void ApplyXAxis();
    void Redraw();
    void SetLines(Plot& plot, const std::vector<Line>& lines, const std::vector<std::size_t>& legendOrder);
    void DrawRow(double T, double Ef);
    void ShowTexts();
    std::vector<Line> LevelLines() const;
    std::vector<Line> IonisedLines() const;

    std::array<Plot, 2> plots_;
    bool placed_ = false;
    bool temperatureAxis_ = true;
    bool kelvinOnTop_ = false;

    // The curve: whether there is one, its name, its model as given, the
    // configuration drawn (the design's bands without species when the model
    // is not known), the indices of its species of positive density, and its
    // rows (T, Ef).
    bool hasCurve_ = false;
    QString name_;
    std::optional<ModelConfiguration> model_;
    ModelConfiguration drawn_;
    std::vector<std::size_t> donors_;
    std::vector<std::size_t> acceptors_;
    std::vector<std::pair<double, double>> rows_;
    // The charts do not show the curve as it is: drawn at the next showing.
    bool stale_ = true;
};

}  // namespace qv
