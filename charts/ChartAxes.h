#pragma once
// Chart axes: labels written with a number pattern of ours instead of
// QCustomPlot's own number format, and ranges that follow the data.

#include <qcustomplot.h>

#include <string_view>

#include "charts/NumberPattern.h"

namespace qv {

// A ticker that places ticks like Base (linear or logarithmic) and writes
// their labels with a number pattern, in the locale in force when the chart
// is drawn.
template <class Base>
class PatternTicker : public Base {
public:
    explicit PatternTicker(std::string_view pattern) : pattern_(pattern) {}

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        return pattern_.Format(tick, QLocale());
    }

private:
    NumberPattern pattern_;
};

// Labels the axis with the pattern, keeping its linear or logarithmic tick
// placement (set the scale type first). Also turns off QCustomPlot's
// re-typesetting of labels that contain an "e" as powers of ten.
void SetAxisPattern(QCPAxis* axis, std::string_view pattern);

// Before each replot of its chart, the axis takes the range of the data
// plotted against it (positive values only on a logarithmic axis). With no
// data the axis keeps its range.
void FollowData(QCPAxis* axis);

// Stops (paused) or resumes the following of an axis set up with FollowData,
// while the user has zoomed or panned the chart: a paused axis keeps the
// range it is given. Does nothing to an axis that does not follow its data.
void PauseFollowingData(QCPAxis* axis, bool paused);

// Whether the axis follows its data (FollowData, and not StopFollowingData
// since), paused or not.
bool FollowsData(const QCPAxis* axis);

// Ends the following of an axis set up with FollowData until FollowData is
// called for it again: it keeps the range it has or is given.
void StopFollowingData(QCPAxis* axis);

// A lower end for an axis that follows its data, or NaN for none (the
// data's own lower end, as at first). With a floor the axis runs from the
// floor to the data's upper end, and on a logarithmic axis over at least two
// decades, the narrowest span whose ticks stay at powers of ten (ChartZoom
// keeps the same span): data below the floor lies off the plotting area.
void SetFollowingFloor(QCPAxis* axis, double floor);

// A margin for a linear axis that follows its data, as a part of the data's
// span added at either end (0 for none, as at first), so that data at its
// extremes lies inside the plotting area rather than on its frame.
void SetFollowingMargin(QCPAxis* axis, double part);

// Ticks along an axis of x = numerator / v, labelled with v (a second axis
// in kelvin along an axis of 1000/T, say): at round values of v, 1, 2 and 5
// times powers of ten and the other whole multiples where they fit, never
// nearer each other than a tenth of the axis's range, so that the labels
// of the crowded end of the axis do not run into each other.
class ReciprocalTicker : public QCPAxisTicker {
public:
    ReciprocalTicker(double numerator, std::string_view pattern);

    // The ticks' places on the axis within the range, in ascending order.
    QVector<double> TicksWithin(const QCPRange& range) const;

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override;
    QString getTickLabel(double tick, const QLocale&, QChar, int) override;

private:
    double numerator_;
    NumberPattern pattern_;
};

// Shows or hides the reciprocal of the bottom axis along the top one, as
// ReciprocalTicker places and writes its ticks, under the title; the top
// axis takes the bottom one's range from then on. Hidden, the top axis is a
// bare line again, closing the frame around the plotting area.
void ShowReciprocalAxis(QCPAxis* bottom, QCPAxis* top, double numerator, std::string_view pattern,
                        const QString& title, bool shown);

}  // namespace qv
