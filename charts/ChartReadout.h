#pragma once
// Reading a value off a chart: while the mouse is over the plotting area,
// the point of the chart's graph nearest to it on the screen is marked and a
// small label next to it gives the point's temperature T = 1000/x in K, its
// x (1000/T) and its value. Leaving the plotting area hides both; with no
// point drawn nothing is shown. Further graphs against the same axes (curves
// kept to compare) are read off too, the nearest point of them all marked,
// and a label of another graph than the first names it on a line of its own
// (on a chart of several quantities, that of every graph). The x axis may
// hold T itself instead of 1000/T.
//
// The marker and the label live on a layer of their own with its own paint
// buffer, so a mouse move repaints only that layer, not the graph and the
// axes; a move whose nearest point stays the same repaints nothing.

#include <qcustomplot.h>

#include <QPointer>
#include <QString>
#include <functional>

namespace qv {

// The index of the graph's point nearest to `at` (the chart's pixels) among
// the points drawn inside its plotting area, or -1 when there is none. The
// points are in ascending x: a binary search finds the cursor's x, and the
// search then goes outward from there only as far as a point can still be
// nearer than the nearest one found so far.
int NearestPoint(const QCPGraph& graph, QPointF at);

class ChartReadout : public QObject {
    Q_OBJECT
public:
    // Writes a number as the label shows it.
    using Format = std::function<QString(double)>;

    // Attaches to the graph's chart, which owns it. The label's last line
    // reads "<valueName> = <value> <unit>".
    ChartReadout(QCPGraph* graph, QString valueName, QString unit, Format format);

    // Marks the point nearest to `at` and labels it, or hides the marker
    // when `at` is outside the plotting area or no point is drawn.
    void ShowNearest(QPointF at);
    void Hide();

    // The name of the value in the label's last line, from the next label on.
    void SetValueName(const QString& valueName);
    const QString& ValueName() const { return valueName_; }
    // Whether x is the temperature T in K rather than 1000/T, from the next
    // label on.
    void SetKeyIsTemperature(bool keyIsTemperature);
    // Whether the label of the first graph names it too, as those of the
    // others: on a chart of several quantities, each a graph of its own.
    void SetNameEveryGraph(bool nameEveryGraph);

    // The index of the marked point, -1 when none is marked.
    int MarkedPoint() const { return marked_; }
    // The graph of the marked point, nullptr when none is marked.
    QCPGraph* MarkedGraph() const { return marked_ >= 0 ? markedGraph_.data() : nullptr; }
    QString LabelText() const;
    // The label's place on the chart, in pixels (as last drawn).
    QRect LabelRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mark(QCPGraph* graph, int index);
    QString TextFor(const QCPGraph& graph, const QCPGraphData& point) const;
    void PlaceLabel();
    void FollowMarkedPoint();
    bool MarkedPointUnchanged() const;
    void HideIfPointChanged();
    void Unmark();
    void Repaint();

    QCustomPlot* chart_;
    QCPGraph* graph_;
    QString valueName_;
    QString unit_;
    Format format_;
    QCPLayer* layer_;
    QCPItemTracer* marker_;
    QCPItemText* label_;
    bool keyIsTemperature_ = false;
    bool nameEveryGraph_ = false;
    // The marked point as it was marked: a change of the graph's data
    // (Run, Clear, Open) hides the marker, as does the graph's removal.
    int marked_ = -1;
    QPointer<QCPGraph> markedGraph_;
    QCPGraphData markedPoint_;
};

}  // namespace qv
