// Reading a value off a chart: the nearest point on the screen, the marker
// and label that follow the mouse, and what hides them.

#include "charts/ChartReadout.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "charts/Chart.h"
#include "charts/ChartAxes.h"
#include "charts/LineSeries.h"
#include "tests/support/QtTestMain.h"

using Points = std::vector<std::pair<double, double>>;
Q_DECLARE_METATYPE(Points)

namespace {

// A shown chart with one series; its axes follow the data.
struct TestChart {
    explicit TestChart(bool logarithmic) {
        chart.resize(400, 400);
        if (logarithmic) chart.yAxis->setScaleType(QCPAxis::stLogarithmic);
        qv::FollowData(chart.xAxis);
        qv::FollowData(chart.yAxis);
        chart.show();
    }
    void Add(const Points& points) {
        for (const auto& [x, y] : points) series.AddXY(x, y);
        chart.replot();
    }
    QPointF PixelOf(int i) const {
        const QCPGraphData& p = *series.Graph()->data()->at(i);
        return {chart.xAxis->coordToPixel(p.key), chart.yAxis->coordToPixel(p.value)};
    }

    qv::Chart chart;
    qv::LineSeries series{&chart};
};

// The screen distance to the nearest drawn point, by looking at every point:
// a point is drawn when its x and its value lie within the axes' ranges,
// their ends included.
double NearestDistanceByScan(const TestChart& c, QPointF at) {
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < c.series.Count(); ++i) {
        const double y = c.series.Y(i);
        if (c.chart.yAxis->scaleType() == QCPAxis::stLogarithmic && !(y > 0)) continue;
        const QPointF p = c.PixelOf(i);
        if (!c.chart.xAxis->range().contains(c.series.X(i)) || !c.chart.yAxis->range().contains(y)) continue;
        nearest = std::min(nearest, std::hypot(p.x() - at.x(), p.y() - at.y()));
    }
    return nearest;
}

QString Plain(double v) { return QString::number(v, 'g', 15); }

}  // namespace

class ChartReadoutTest : public QObject {
    Q_OBJECT
private slots:
    void nearestPointIsTheNearestOnTheScreen_data();
    void nearestPointIsTheNearestOnTheScreen();
    void hoverMarksAndLabelsTheNearestPoint();
    void labelStaysInsideThePlot();
    void leavingHidesAndEmptyChartShowsNothing();
    void hoverRepaintsOnlyItsOwnLayer();
    void changedDataHidesTheMarker();
    void everyGraphNamedOnAChartOfSeveralQuantities();
};

void ChartReadoutTest::nearestPointIsTheNearestOnTheScreen_data() {
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QCPRange>("zoomedX");  // empty: the data's range
    QTest::addColumn<QCPRange>("zoomedY");  // likewise

    std::mt19937 random(10);
    std::uniform_real_distribution<double> x(1.0, 100.0);
    std::uniform_real_distribution<double> decade(-5.0, 16.0);
    Points curve, cloud, zigzag, withZeros;
    for (int i = 0; i < 2000; ++i) cloud.emplace_back(x(random), std::pow(10.0, decade(random)));
    for (int k = 1; k <= 100; ++k) {
        curve.emplace_back(1000.0 / (10.0 * k), 1.1 - 0.005 * k);
        // A Run and an Open of its file: equal x, nearly equal values.
        zigzag.emplace_back(1000.0 / (10.0 * k), 1e16 / k);
        zigzag.emplace_back(1000.0 / (10.0 * k), 1.0001e16 / k);
        withZeros.emplace_back(k, k % 3 == 0 ? 0.0 : std::pow(10.0, k % 7));
    }
    QTest::newRow("curve") << false << curve << QCPRange() << QCPRange();
    QTest::newRow("random cloud, log") << true << cloud << QCPRange() << QCPRange();
    QTest::newRow("equal x, log") << true << zigzag << QCPRange() << QCPRange();
    QTest::newRow("zeros not drawn on a log axis") << true << withZeros << QCPRange() << QCPRange();
    QTest::newRow("zoomed: points off the plot are not drawn")
        << true << cloud << QCPRange(40, 45) << QCPRange();
    // Zoomed or panned vertically: the points above and below the plotting
    // area are nearer to many places on it than any point inside.
    QTest::newRow("y zoomed: points above and below the plot are not drawn")
        << false << curve << QCPRange() << QCPRange(0.8, 0.85);
    QTest::newRow("y zoomed, log") << true << cloud << QCPRange() << QCPRange(1e4, 1e6);
    QTest::newRow("zoomed both ways, log") << true << cloud << QCPRange(20, 60) << QCPRange(1e10, 1e13);
}

void ChartReadoutTest::nearestPointIsTheNearestOnTheScreen() {
    QFETCH(bool, logarithmic);
    QFETCH(Points, points);
    QFETCH(QCPRange, zoomedX);
    QFETCH(QCPRange, zoomedY);
    TestChart c(logarithmic);
    c.Add(points);
    for (auto [axis, range] : {std::pair{c.chart.xAxis, zoomedX}, std::pair{c.chart.yAxis, zoomedY}}) {
        if (range.size() == 0) continue;
        qv::PauseFollowingData(axis, true);
        axis->setRange(range);
    }
    c.chart.replot();
    const QRect plot = c.chart.axisRect()->rect();
    for (int y = plot.top(); y <= plot.bottom(); y += 23) {
        for (int x = plot.left(); x <= plot.right(); x += 17) {
            const QPointF at(x, y);
            const int found = qv::NearestPoint(*c.series.Graph(), at);
            QVERIFY(found >= 0);
            const QPointF p = c.PixelOf(found);
            QCOMPARE(std::hypot(p.x() - at.x(), p.y() - at.y()), NearestDistanceByScan(c, at));
        }
    }
}

void ChartReadoutTest::hoverMarksAndLabelsTheNearestPoint() {
    TestChart c(true);
    c.Add({{1000.0 / 300.0, 2.5e15}, {1000.0 / 200.0, 1e14}, {1000.0 / 100.0, 1e10}});
    qv::ChartReadout readout(c.series.Graph(), "n", "cm^-3", Plain);
    QVERIFY(QTest::qWaitForWindowExposed(&c.chart));

    // The mouse a few pixels off the middle point.
    QTest::mouseMove(c.chart.windowHandle(), (c.PixelOf(1) + QPointF(3, -4)).toPoint());
    QCOMPARE(readout.MarkedPoint(), 1);
    QCOMPARE(readout.LabelText(), QString("温度 T = 200 K\n1000/T = 5\nn = 100000000000000 cm^-3"));

    QTest::mouseMove(c.chart.windowHandle(), (c.PixelOf(0) + QPointF(2, 2)).toPoint());
    QCOMPARE(readout.MarkedPoint(), 0);
    QCOMPARE(readout.LabelText(), QString("温度 T = 300 K\n1000/T = 3.33333333333333\nn = 2.5e+15 cm^-3"));
}

void ChartReadoutTest::labelStaysInsideThePlot() {
    TestChart c(false);
    c.Add({{0, 0}, {50, 1.0 / 3.0}, {100, 100}});
    qv::ChartReadout readout(c.series.Graph(), "Ef", "eV", Plain);
    auto check = [&](int i) {
        c.chart.replot();
        const QRect label = readout.LabelRect();
        QVERIFY2(c.chart.axisRect()->rect().contains(label),
                 qPrintable(QString("point %1: label at %2,%3 %4x%5")
                                .arg(i)
                                .arg(label.x())
                                .arg(label.y())
                                .arg(label.width())
                                .arg(label.height())));
    };
    // The corners and the middle, on a chart where the label fits beside the
    // point and on one too narrow for that.
    for (int width : {400, 260}) {
        c.chart.resize(width, 300);
        c.chart.replot();
        for (int i = 0; i < 3; ++i) {
            readout.ShowNearest(c.PixelOf(i));
            QCOMPARE(readout.MarkedPoint(), i);
            check(i);
        }
    }
    // Panned so that the marked point nears an edge, the label follows;
    // panned off the plotting area, the point is no longer marked.
    readout.ShowNearest(c.PixelOf(1));
    qv::PauseFollowingData(c.chart.xAxis, true);
    c.chart.xAxis->setRange(45, 52);
    check(1);
    c.chart.xAxis->setRange(55, 60);
    c.chart.replot();
    QCOMPARE(readout.MarkedPoint(), -1);
    // Likewise panned up, so that the point is below the plotting area.
    c.chart.xAxis->setRange(0, 100);
    c.chart.replot();
    readout.ShowNearest(c.PixelOf(1));
    QCOMPARE(readout.MarkedPoint(), 1);
    qv::PauseFollowingData(c.chart.yAxis, true);
    c.chart.yAxis->setRange(50, 60);
    c.chart.replot();
    QCOMPARE(readout.MarkedPoint(), -1);
}

void ChartReadoutTest::leavingHidesAndEmptyChartShowsNothing() {
    TestChart c(true);
    qv::ChartReadout readout(c.series.Graph(), "n", "cm^-3", Plain);
    const QPoint middle = c.chart.axisRect()->rect().center();
    QVERIFY(QTest::qWaitForWindowExposed(&c.chart));
    QTest::mouseMove(c.chart.windowHandle(), middle);
    QCOMPARE(readout.MarkedPoint(), -1);

    c.Add({{1, 1e3}, {2, 1e4}});
    QTest::mouseMove(c.chart.windowHandle(), middle + QPoint(1, 0));
    QVERIFY(readout.MarkedPoint() >= 0);
    // Over the axis labels, outside the plotting area.
    QTest::mouseMove(c.chart.windowHandle(), QPoint(2, middle.y()));
    QCOMPARE(readout.MarkedPoint(), -1);

    QTest::mouseMove(c.chart.windowHandle(), middle);
    QVERIFY(readout.MarkedPoint() >= 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&c.chart, &leave);
    QCOMPARE(readout.MarkedPoint(), -1);
    QCOMPARE(readout.LabelText(), QString());
}

void ChartReadoutTest::hoverRepaintsOnlyItsOwnLayer() {
    TestChart c(true);
    Points points;
    for (int i = 1; i <= 10000; ++i) points.emplace_back(i / 100.0, std::pow(10.0, i / 1000.0));
    c.Add(points);
    qv::ChartReadout readout(c.series.Graph(), "n", "cm^-3", Plain);
    QVERIFY(QTest::qWaitForWindowExposed(&c.chart));
    c.chart.replot();  // sets up the new layer's buffer

    QSignalSpy fullReplots(&c.chart, &QCustomPlot::beforeReplot);
    const QRect plot = c.chart.axisRect()->rect();
    for (int x = plot.left() + 5; x < plot.right(); x += 40) {
        const int before = readout.MarkedPoint();
        QTest::mouseMove(c.chart.windowHandle(), QPoint(x, plot.center().y()));
        QVERIFY(readout.MarkedPoint() != before);
    }
    QCoreApplication::processEvents();
    QCOMPARE(fullReplots.count(), 0);
}

void ChartReadoutTest::changedDataHidesTheMarker() {
    TestChart c(false);
    c.Add({{1, 1}, {2, 2}});
    qv::ChartReadout readout(c.series.Graph(), "Ef", "eV", Plain);
    readout.ShowNearest(c.PixelOf(1));
    QCOMPARE(readout.MarkedPoint(), 1);

    // Other points before the chart is replotted: the same index marks the
    // new point.
    const QPointF marked = c.PixelOf(1);
    c.series.Clear();
    c.series.AddXY(1, 1);
    c.series.AddXY(2, 1.9);
    readout.ShowNearest(marked);
    QCOMPARE(readout.MarkedPoint(), 1);
    QCOMPARE(readout.LabelText(), QString("温度 T = 500 K\n1000/T = 2\nEf = 1.9 eV"));

    // Clear, then a Run that puts other points where the marked one was.
    c.series.Clear();
    c.Add({{1, 5}, {2, 6}});
    QCOMPARE(readout.MarkedPoint(), -1);

    // A zoom keeps the points: the marker stays.
    readout.ShowNearest(c.PixelOf(0));
    qv::PauseFollowingData(c.chart.xAxis, true);
    c.chart.xAxis->setRange(0, 10);
    c.chart.replot();
    QCOMPARE(readout.MarkedPoint(), 0);
}

// A chart of several quantities (band edges, levels) names each graph's
// point, the first graph's too; a value without a unit ends with its number.
void ChartReadoutTest::everyGraphNamedOnAChartOfSeveralQuantities() {
    TestChart c(false);
    c.series.Graph()->setName("Ec");
    c.Add({{100.0, 1.16}, {300.0, 1.12}});
    qv::LineSeries other(&c.chart);
    other.Graph()->setName("Ev");
    other.AddXY(100.0, 0.0);
    other.AddXY(300.0, 0.0);
    c.chart.replot();
    qv::ChartReadout readout(c.series.Graph(), "E", "eV", Plain);
    readout.SetKeyIsTemperature(true);
    QVERIFY(QTest::qWaitForWindowExposed(&c.chart));
    const auto pixel = [&](double T, double E) {
        return QPointF(c.chart.xAxis->coordToPixel(T), c.chart.yAxis->coordToPixel(E)).toPoint();
    };
    QTest::mouseMove(c.chart.windowHandle(), pixel(300.0, 1.12));
    QCOMPARE(readout.LabelText(), QString("温度 T = 300 K\n1000/T = 3.33333333333333\nE = 1.12 eV"));
    readout.SetNameEveryGraph(true);
    QTest::mouseMove(c.chart.windowHandle(), pixel(100.0, 0.0));
    QCOMPARE(readout.LabelText(), QString("Ev\n温度 T = 100 K\n1000/T = 10\nE = 0 eV"));
    QTest::mouseMove(c.chart.windowHandle(), pixel(300.0, 1.12));
    QCOMPARE(readout.LabelText(), QString("Ec\n温度 T = 300 K\n1000/T = 3.33333333333333\nE = 1.12 eV"));

    qv::ChartReadout fraction(c.series.Graph(), "電離率", QString(), Plain);
    fraction.SetKeyIsTemperature(true);
    fraction.ShowNearest(pixel(100.0, 1.16));
    QCOMPARE(fraction.LabelText(), QString("温度 T = 100 K\n1000/T = 10\n電離率 = 1.16"));
}

QV_QTEST_CLASS(ChartReadoutTest)
#include "ChartReadoutTest.moc"
