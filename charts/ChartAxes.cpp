#include "charts/ChartAxes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

void SetAxisPattern(QCPAxis* axis, std::string_view pattern) {
    if (axis->scaleType() == QCPAxis::stLogarithmic)
        axis->setTicker(QSharedPointer<PatternTicker<QCPAxisTickerLog>>::create(pattern));
    else
        axis->setTicker(QSharedPointer<PatternTicker<QCPAxisTicker>>::create(pattern));
    // "g" without the "b" flag: labels are drawn as the ticker writes them.
    axis->setNumberFormat(QStringLiteral("g"));
}

namespace {
// The axis properties that say whether it follows its data, whether that
// is paused, whether the replot is watched for it, and its floor.
constexpr const char* kFollowing = "qvFollowing";
constexpr const char* kFollowingPaused = "qvFollowingPaused";
constexpr const char* kFollowingWatched = "qvFollowingWatched";
constexpr const char* kFollowingFloor = "qvFollowingFloor";
constexpr const char* kFollowingMargin = "qvFollowingMargin";

// Two decades: see SetFollowingFloor.
constexpr double kLogarithmicSpanAboveFloor = 100.0;

void TakeDataRange(QCPAxis* axis) {
    axis->rescale(true);
    if (const double margin = axis->property(kFollowingMargin).toDouble(); margin > 0.0) {
        const QCPRange data = axis->range();
        axis->setRange(data.lower - margin * data.size(), data.upper + margin * data.size());
    }
    const QVariant floor = axis->property(kFollowingFloor);
    if (!floor.isValid()) return;
    const double lower = floor.toDouble();
    const double least =
        axis->scaleType() == QCPAxis::stLogarithmic ? lower * kLogarithmicSpanAboveFloor : lower;
    const double upper = std::max(axis->range().upper, least);
    axis->setRange(lower, upper > lower ? upper : lower + 1.0);
}
}  // namespace

void FollowData(QCPAxis* axis) {
    axis->setProperty(kFollowing, true);
    if (axis->property(kFollowingWatched).toBool()) return;
    axis->setProperty(kFollowingWatched, true);
    QObject::connect(axis->parentPlot(), &QCustomPlot::beforeReplot, axis, [axis] {
        if (axis->property(kFollowing).toBool() && !axis->property(kFollowingPaused).toBool())
            TakeDataRange(axis);
    });
}

void PauseFollowingData(QCPAxis* axis, bool paused) { axis->setProperty(kFollowingPaused, paused); }

bool FollowsData(const QCPAxis* axis) { return axis->property(kFollowing).toBool(); }

void StopFollowingData(QCPAxis* axis) { axis->setProperty(kFollowing, false); }

void SetFollowingFloor(QCPAxis* axis, double floor) {
    axis->setProperty(kFollowingFloor, std::isnan(floor) ? QVariant() : QVariant(floor));
}

void SetFollowingMargin(QCPAxis* axis, double part) { axis->setProperty(kFollowingMargin, part); }

ReciprocalTicker::ReciprocalTicker(double numerator, std::string_view pattern)
    : numerator_(numerator), pattern_(pattern) {}

namespace {
// The multiples of a power of ten that may carry a tick, the roundest first.
constexpr std::array<int, 9> kMultiples{1, 5, 2, 3, 4, 6, 7, 8, 9};
// The nearest two ticks may be, as a part of the axis's range.
constexpr double kLeastTickGap = 1.0 / 10.0;
// Of an axis that reaches 0 or below, the part from this fraction of its
// upper end on holds the ticks: below it they would only crowd further.
constexpr double kLowestPart = 1e-4;
}  // namespace

QVector<double> ReciprocalTicker::TicksWithin(const QCPRange& range) const {
    QVector<double> ticks;
    if (!(range.upper > 0.0) || !(numerator_ > 0.0)) return ticks;
    const double lowest = std::max(range.lower, range.upper * kLowestPart);
    const double gap = (range.upper - range.lower) * kLeastTickGap;
    const int fromDecade = static_cast<int>(std::floor(std::log10(numerator_ / range.upper)));
    const int toDecade = static_cast<int>(std::ceil(std::log10(numerator_ / lowest)));
    for (int multiple : kMultiples) {
        for (int decade = fromDecade; decade <= toDecade; ++decade) {
            const double x = numerator_ / (multiple * std::pow(10.0, decade));
            if (x < lowest || x > range.upper) continue;
            const bool crowded = std::any_of(ticks.cbegin(), ticks.cend(),
                                             [&](double tick) { return std::abs(tick - x) < gap; });
            if (!crowded) ticks.append(x);
        }
    }
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

QVector<double> ReciprocalTicker::createTickVector(double, const QCPRange& range) {
    return TicksWithin(range);
}

QVector<double> ReciprocalTicker::createSubTickVector(int, const QVector<double>&) { return {}; }

QString ReciprocalTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return pattern_.Format(numerator_ / tick, QLocale());
}

void ShowReciprocalAxis(QCPAxis* bottom, QCPAxis* top, double numerator, std::string_view pattern,
                        const QString& title, bool shown) {
    QObject::disconnect(bottom, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), top, nullptr);
    top->setTicks(shown);
    top->setTickLabels(shown);
    if (!shown) {
        top->setLabel(QString());
        return;
    }
    top->setTicker(QSharedPointer<ReciprocalTicker>::create(numerator, pattern));
    top->setNumberFormat(QStringLiteral("g"));
    top->setLabel(title);
    top->setLabelFont(bottom->labelFont());
    top->setTickLabelFont(bottom->tickLabelFont());
    top->setLabelColor(bottom->labelColor());
    top->setTickLabelColor(bottom->tickLabelColor());
    top->setRange(bottom->range());
    QObject::connect(bottom, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), top,
                     [top](const QCPRange& range) { top->setRange(range); });
}

}  // namespace qv
