// Axis labels from our patterns and axis ranges that follow the data.

#include "charts/ChartAxes.h"

#include <QtTest>

#include "charts/LineSeries.h"
#include "tests/support/QtTestMain.h"

namespace {

// Asks the axis's ticker for the ticks and labels it would draw over the given range, with the
// default locale, 'g' format and precision 6, without replotting a chart.
QVector<QString> Labels(QCPAxis* axis, const QCPRange& range) {
    QVector<double> ticks;
    QVector<QString> labels;
    axis->ticker()->generate(range, QLocale(), 'g', 6, ticks, nullptr, &labels);
    return labels;
}

}  // namespace

class ChartAxesTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts and ends with the C locale, so the German default set in one test cannot
    // change the labels another test expects.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void linearAxisLabelsUseThePattern();
    void labelsFollowTheLocaleWhenDrawn();
    void logAxisKeepsPowerTicksAndWritesThemScientific();
    void followingAxesTakeTheDataRange();
    void marginKeepsTheDataOffTheFrame();
};

// The pattern is applied by the ticker: the axis's own number format stays "g", yet the labels for
// 0 to 5000 carry thousands separators, such as "1,000".
void ChartAxesTest::linearAxisLabelsUseThePattern() {
    QCustomPlot chart;
    qv::SetAxisPattern(chart.xAxis, "#,##0.###");
    QCOMPARE(chart.xAxis->numberFormat(), QString("g"));
    const QVector<QString> labels = Labels(chart.xAxis, QCPRange(0, 5000));
    QVERIFY(labels.contains("0"));
    QVERIFY(labels.contains("1,000"));
    QVERIFY(labels.contains("5,000"));
}

void ChartAxesTest::labelsFollowTheLocaleWhenDrawn() {
    QCustomPlot chart;
    qv::SetAxisPattern(chart.xAxis, "#,##0.###");
    // The locale changes after the pattern is set, and the labels still use the German decimal
    // comma, so the locale is read when labels are generated, not when the pattern is set.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QVector<QString> labels = Labels(chart.xAxis, QCPRange(0, 1));
    QVERIFY2(labels.contains("0,2") && labels.contains("0,8"),
             qPrintable(QStringList(labels.begin(), labels.end()).join(' ')));
}

// Setting a pattern keeps the logarithmic ticker, so ticks stay on powers of ten, and "0.#e+0"
// writes 1e3 to 1e6 as "1e+3" to "1e+6".
void ChartAxesTest::logAxisKeepsPowerTicksAndWritesThemScientific() {
    QCustomPlot chart;
    chart.yAxis->setScaleType(QCPAxis::stLogarithmic);
    qv::SetAxisPattern(chart.yAxis, "0.#e+0");
    QVERIFY(chart.yAxis->ticker().dynamicCast<QCPAxisTickerLog>());
    QCOMPARE(chart.yAxis->numberFormat(), QString("g"));
    const QVector<QString> labels = Labels(chart.yAxis, QCPRange(1e3, 1e6));
    QCOMPARE(labels, (QVector<QString>{"1e+3", "1e+4", "1e+5", "1e+6"}));
}

// Following axes take the exact extent of the data with no margin: x runs from 1 to 100, and y
// runs from 1e3, because the zero value cannot be drawn on the logarithmic axis and is left out.
void ChartAxesTest::followingAxesTakeTheDataRange() {
    QCustomPlot chart;
    chart.yAxis->setScaleType(QCPAxis::stLogarithmic);
    qv::FollowData(chart.xAxis);
    qv::FollowData(chart.yAxis);
    qv::LineSeries series(&chart);
    series.AddXY(1, 0.0);  // not on a logarithmic axis
    series.AddXY(2, 1e3);
    series.AddXY(100, 1e16);
    chart.replot();
    QCOMPARE(chart.xAxis->range().lower, 1.0);
    QCOMPARE(chart.xAxis->range().upper, 100.0);
    QCOMPARE(chart.yAxis->range().lower, 1e3);
    QCOMPARE(chart.yAxis->range().upper, 1e16);
}

// A tenth of the data's span at either end: the band edges at 0 and 1.2 eV
// lie inside the plotting area, not on its frame; without a margin they are
// the range's ends.
void ChartAxesTest::marginKeepsTheDataOffTheFrame() {
    QCustomPlot chart;
    qv::FollowData(chart.yAxis);
    qv::SetFollowingMargin(chart.yAxis, 0.1);
    qv::LineSeries series(&chart);
    series.AddXY(1, 0.0);
    series.AddXY(2, 1.2);
    chart.replot();
    QCOMPARE(chart.yAxis->range().lower, -0.12);
    QCOMPARE(chart.yAxis->range().upper, 1.32);
    // Setting the margin back to zero and replotting restores the bare data range, so the margin
    // takes effect at the next replot.
    qv::SetFollowingMargin(chart.yAxis, 0.0);
    chart.replot();
    QCOMPARE(chart.yAxis->range().lower, 0.0);
    QCOMPARE(chart.yAxis->range().upper, 1.2);
}

QV_QTEST_CLASS(ChartAxesTest)
#include "ChartAxesTest.moc"
