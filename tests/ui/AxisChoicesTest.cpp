// Each chart's axis choices, as the user makes them in its context menu: T
// in K along x, or along the top beside 1000/T; n and p from 1 cm^-3; Ef from
// the intrinsic level. The points are the rows the designed model computes,
// drawn as chosen; the read-out, the zoom and the pictures go with them; and
// the restore item gives back the chart exactly as it was.

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "charts/ChartExport.h"
#include "charts/ChartReadout.h"
#include "charts/ChartZoom.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/ChartMenus.h"
#include "tests/ui/WindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/ReadoutNumber.h"

using qv::MainWindow;
using qv::test::ChooseChartItem;
using qv::test::DefaultLevels;
using qv::test::DesignedRows;
using qv::test::PointsOf;
using qv::test::RunWithDensities;
using Points = std::vector<std::pair<double, double>>;

namespace {

const QString kRestore = "元の軸に戻す";
const QString kTemperatureAxis = "横軸 > 温度 T [K]";
const QString kInverseAxis = "横軸 > 1000/T [1000/K]";
const QString kKelvinOnTop = "横軸 > 上に温度 T [K] の目盛りも付ける";
const QString kFromOne = "縦軸 > 1 cm^-3 から";
const QString kDataRange = "縦軸 > データの範囲 (対数)";
const QString kFromIntrinsic = "縦軸 > 真性準位から (Ef − Ei)";

double Value(const qv::ResultRow& row, int chart) {
    return std::array{row.Ef, row.n, row.p}[std::size_t(chart)];
}

// The rows' points against T, in ascending T.
Points AgainstT(const std::vector<qv::ResultRow>& rows, int chart) {
    Points points;
    for (const qv::ResultRow& row : rows) points.emplace_back(row.T, Value(row, chart));
    return points;
}

// The designed silicon's intrinsic level, written out from its constants:
// Eg/2 + (kT/2) ln(Nv/Nc), Nv/Nc = (0.55/0.33)^1.5.
double IntrinsicLevel(double T) {
    const double Eg = 1.17 - 4.73e-4 * T * T / (T + 636.0);
    return Eg / 2.0 + 8.617e-5 * T / 2.0 * 1.5 * std::log(0.55 / 0.33);
}

QString ReadoutText(double v) { return QString::fromStdString(qv::FormatReadout(v, ".")); }

}  // namespace

class AxisChoicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void temperatureAxisDrawsTheRowsAgainstT_data();
    void temperatureAxisDrawsTheRowsAgainstT();
    void kelvinAlongTheTop();
    void densitiesFromOne_data();
    void densitiesFromOne();
    void fermiLevelFromTheIntrinsicLevel();

private:
    // The readout's label with the mouse on the chart's point at (x, y).
    QString ReadAt(QCustomPlot* chart, double x, double y);

    MainWindow* window_ = nullptr;
    QTemporaryDir dir_;
};

void AxisChoicesTest::initTestCase() {
    qv::UseWindowFonts();
    QVERIFY(dir_.isValid());
}

void AxisChoicesTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void AxisChoicesTest::cleanup() { qv::test::DeleteMainWindow(window_); }

QString AxisChoicesTest::ReadAt(QCustomPlot* chart, double x, double y) {
    window_->resultPages->setCurrentWidget(chart->parentWidget());
    chart->replot();
    QCoreApplication::processEvents();
    const QPoint at(static_cast<int>(chart->xAxis->coordToPixel(x)),
                    static_cast<int>(chart->yAxis->coordToPixel(y)));
    QTest::mouseMove(window_->windowHandle(), chart->mapTo(window_, at));
    return chart->findChild<qv::ChartReadout*>()->LabelText();
}

void AxisChoicesTest::temperatureAxisDrawsTheRowsAgainstT_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("valueLine");  // the read-out's last line without its number
    QTest::newRow("Fermi level") << 0 << "フェルミ準位 Ef = %1 eV";
    QTest::newRow("electrons") << 1 << "電子濃度 n = %1 cm⁻³";
    QTest::newRow("holes") << 2 << "正孔濃度 p = %1 cm⁻³";
}

// A kept curve of 1e14 donors and the series of 1e16, then a Run of 1e15
// with T along x; restored, the chart is as it was before.
void AxisChoicesTest::temperatureAxisDrawsTheRowsAgainstT() {
    QFETCH(int, chart);
    QFETCH(QString, valueLine);
    const std::array<QCustomPlot*, 3> charts = qv::test::ChartsOf(window_);
    QCustomPlot* plot = charts[std::size_t(chart)];
    RunWithDensities(window_, "1e14");
    QVERIFY(ChooseChartItem(window_, plot, "この曲線を比較用に残す"));
    RunWithDensities(window_, "1e16");
    for (QCustomPlot* c : charts) c->replot();
    const Points own = PointsOf(plot->graph(0));
    const Points kept = PointsOf(plot->graph(1));
    std::array<QString, 3> xLabels;
    for (std::size_t i = 0; i < 3; ++i) xLabels[i] = charts[i]->xAxis->label();
    const QString xLabel = xLabels[std::size_t(chart)];
    const QCPRange xRange = plot->xAxis->range();
    const QString readBefore = ReadAt(plot, 20.0, Value(window_->computedTable.Row(5), chart));

    QVERIFY(ChooseChartItem(window_, plot, kTemperatureAxis));
    QVERIFY(PointsOf(plot->graph(0)) == AgainstT(DesignedRows(DefaultLevels(1e16)), chart));
    QVERIFY(PointsOf(plot->graph(1)) == AgainstT(DesignedRows(DefaultLevels(1e14)), chart));
    QCOMPARE(plot->xAxis->label(), QString("温度　T [K]"));
    plot->replot();
    QCOMPARE(plot->xAxis->range(), QCPRange(10, 1000));
    // The other charts keep their axes.
    for (std::size_t i = 0; i < 3; ++i)
        if (charts[i] != plot) QCOMPARE(charts[i]->xAxis->label(), xLabels[i]);

    // A Run draws its rows against T too; the read-out reads T off x (of
    // the series alone: on the hole chart's 300 decades the kept curve lies
    // on the same pixels).
    RunWithDensities(window_, "1e15");
    const std::vector<qv::ResultRow> rows = DesignedRows(DefaultLevels(1e15));
    QVERIFY(PointsOf(plot->graph(0)) == AgainstT(rows, chart));
    QVERIFY(PointsOf(plot->graph(1)) == AgainstT(DesignedRows(DefaultLevels(1e14)), chart));
    plot->graph(1)->setVisible(false);
    QCOMPARE(ReadAt(plot, 50.0, Value(rows[4], chart)),
             "温度 T = 50 K\n1000/T = 20\n" + valueLine.arg(ReadoutText(Value(rows[4], chart))));

    plot->graph(1)->setVisible(true);

    // Zoomed, then restored: the zoom is undone with the choice.
    window_->chartZooms[std::size_t(chart)]->ZoomAt(plot->axisRect()->rect().center(), 0.3);
    QVERIFY(ChooseChartItem(window_, plot, kRestore));
    QVERIFY(!window_->chartZooms[std::size_t(chart)]->IsZoomed());
    RunWithDensities(window_, "1e16");
    plot->replot();
    QVERIFY(PointsOf(plot->graph(0)) == own);
    QVERIFY(PointsOf(plot->graph(1)) == kept);
    QCOMPARE(plot->xAxis->label(), xLabel);
    QCOMPARE(plot->xAxis->range(), xRange);
    QCOMPARE(ReadAt(plot, 20.0, Value(window_->computedTable.Row(5), chart)), readBefore);
    QMenu* menu = qv::test::OpenChartMenu(window_, plot);
    QVERIFY(!qv::test::FindItem(menu, kRestore)->isEnabled());
    QVERIFY(qv::test::FindItem(menu, kInverseAxis)->isChecked());
    menu->close();
}

// Along the top of the electron chart (1000/T from 1 to 100): 100, 50, 30,
// 20 and 10 K, each at 1000/T, at least a tenth of the axis apart (200 K and
// 500 K lie nearer to 100 K than that, 40 K to 50 K and 30 K).
void AxisChoicesTest::kelvinAlongTheTop() {
    window_->runButton->click();
    QCustomPlot* plot = window_->electronChart;
    QCPAxis* top = plot->xAxis2;
    QVERIFY(ChooseChartItem(window_, plot, kKelvinOnTop));
    plot->replot();
    QVERIFY(top->ticks());
    QVERIFY(top->tickLabels());
    QCOMPARE(top->label(), QString("温度　T [K]"));
    QCOMPARE(top->range(), plot->xAxis->range());
    QVector<double> ticks;
    QVector<QString> labels;
    top->ticker()->generate(top->range(), QLocale(), 'g', 6, ticks, nullptr, &labels);
    QCOMPARE(labels, (QVector<QString>{"100", "50", "30", "20", "10"}));
    for (int i = 0; i < ticks.size(); ++i) QCOMPARE(ticks[i], 1000.0 / labels[i].toDouble());

    // The picture has it, title and labels as text.
    const QByteArray svg = qv::ChartImageBytes(*plot, qv::ImageFormat::Svg, qv::kDefaultImageSize);
    QVERIFY(qv::test::SvgText(svg).contains("温度　T [K]"));
    // Labels of the top alone: the bottom's are 20, 40, 60, 80 and 100.
    const QStringList texts = qv::test::SvgText(svg, u"\n").split(u'\n');
    QVERIFY(texts.contains("50") && texts.contains("30"));

    // The top follows the bottom's zoom.
    window_->chartZooms[1]->ZoomAt(plot->axisRect()->rect().center(), 0.5);
    plot->replot();
    QCOMPARE(top->range(), plot->xAxis->range());

    // With T along x there is no second axis; back to 1000/T it returns.
    QVERIFY(ChooseChartItem(window_, plot, kTemperatureAxis));
    QVERIFY(!top->ticks() && !top->tickLabels());
    QMenu* menu = qv::test::OpenChartMenu(window_, plot);
    QVERIFY(!qv::test::FindItem(menu, kKelvinOnTop)->isEnabled());
    QVERIFY(qv::test::ChooseItem(menu, kInverseAxis));
    QVERIFY(top->ticks() && top->tickLabels());

    QVERIFY(ChooseChartItem(window_, plot, kRestore));
    QVERIFY(!top->ticks() && !top->tickLabels());
    QCOMPARE(top->label(), QString());
}

void AxisChoicesTest::densitiesFromOne_data() {
    QTest::addColumn<int>("chart");
    QTest::newRow("electrons") << 1;
    QTest::newRow("holes") << 2;
}

// With the default inputs p runs down to 0 at 10 K: from 1 cm^-3 the axis
// shows the decades that mean something, and the line below the floor is
// cut off in the pictures too.
void AxisChoicesTest::densitiesFromOne() {
    QFETCH(int, chart);
    QCustomPlot* plot = qv::test::ChartsOf(window_)[std::size_t(chart)];
    window_->runButton->click();
    double highest = 0.0;
    double lowest = qInf();
    for (const qv::ResultRow& row : DesignedRows(DefaultLevels(1e16))) {
        highest = std::max(highest, Value(row, chart));
        if (Value(row, chart) > 0.0) lowest = std::min(lowest, Value(row, chart));
    }
    QVERIFY(ChooseChartItem(window_, plot, kFromOne));
    plot->replot();
    QCOMPARE(plot->yAxis->range(), QCPRange(1.0, highest));

    // Zoomed and back with a double click: from 1 cm^-3 again.
    window_->chartZooms[std::size_t(chart)]->ZoomAt(plot->axisRect()->rect().center(), 0.3);
    plot->replot();
    QVERIFY(plot->yAxis->range() != QCPRange(1.0, highest));
    QTest::mouseDClick(plot, Qt::LeftButton, {}, plot->axisRect()->rect().center());
    plot->replot();
    QCOMPARE(plot->yAxis->range(), QCPRange(1.0, highest));

    const qv::ImageSize size = qv::kDefaultImageSize;
    const QImage svg = qv::test::RsvgImage(qv::ChartImageBytes(*plot, qv::ImageFormat::Svg, size), size.dpi);
    QCOMPARE(svg.size(), size.pixels);
    const qv::test::PictureLayout layout = qv::test::LayoutOfPicture(*plot, size.pixels, size.dpi);
    const qv::test::FoundPixels red = qv::test::FindPixels(
        svg, [](QColor pixel) { return qv::test::IsOfColour(pixel, Qt::red); },
        layout.frame.toRect().adjusted(-1, -1, 1, 1));
    QVERIFY(red.inside > 50);
    QVERIFY(!red.outside);

    QVERIFY(ChooseChartItem(window_, plot, kDataRange));
    plot->replot();
    QCOMPARE(plot->yAxis->range(), QCPRange(lowest, highest));
}

// A Run and an opened file of 1e14 donors, from the designed model's Ei at
// each temperature; the read-out and the axis say so.
void AxisChoicesTest::fermiLevelFromTheIntrinsicLevel() {
    window_->runButton->click();
    const std::vector<qv::ResultRow> fileRows = DesignedRows(DefaultLevels(1e14));
    qv::ResultTable table;
    for (int k = 1; k <= 100; ++k) table.Row(k) = fileRows[std::size_t(k - 1)];
    const QString file = dir_.filePath("opened.txt");
    qv::WriteResultFile(qv::FileSystemPath(file), table);
    window_->OpenFile(file);
    QCustomPlot* plot = window_->fermiLevelChart;
    const Points before = PointsOf(plot->graph(0));
    const QString label = plot->yAxis->label();

    QVERIFY(ChooseChartItem(window_, plot, kFromIntrinsic));
    // The series' order: by 1000/T, the Run's point before the file's.
    Points expected;
    for (int k = 100; k >= 1; --k)
        for (const qv::ResultRow& row : {window_->computedTable.Row(k), window_->loadedTable.Row(k)})
            expected.emplace_back(1000.0 / row.T, row.Ef - IntrinsicLevel(row.T));
    const Points drawn = PointsOf(plot->graph(0));
    QCOMPARE(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        QCOMPARE(drawn[i].first, expected[i].first);
        QVERIFY2(std::abs(drawn[i].second - expected[i].second) < 1e-12, qPrintable(QString::number(i)));
    }
    // At high temperature the material is intrinsic: Ef nears Ei.
    QVERIFY(std::abs(drawn.front().second) < 0.02);

    const QString axisTitle = "フェルミ準位　Ｅｆ（Ｔ）－Ｅｉ（Ｔ） [eV]";
    QCOMPARE(plot->yAxis->label(), axisTitle);
    const QFontMetrics metrics(plot->yAxis->labelFont());
    for (const char32_t c : axisTitle.toUcs4()) QVERIFY(metrics.inFontUcs4(c));
    const qv::ResultRow row = window_->computedTable.Row(5);
    QCOMPARE(ReadAt(plot, 20.0, row.Ef - IntrinsicLevel(row.T)).split('\n').last(),
             "フェルミ準位 Ef − Ei = " + ReadoutText(drawn[std::size_t(2 * (100 - 5))].second) + " eV");

    QVERIFY(ChooseChartItem(window_, plot, kRestore));
    QVERIFY(PointsOf(plot->graph(0)) == before);
    QCOMPARE(plot->yAxis->label(), label);
    QCOMPARE(ReadAt(plot, 20.0, row.Ef).split('\n').last(),
             "フェルミ準位 Ef = " + ReadoutText(row.Ef) + " eV");
}

QV_QTEST_CLASS(AxisChoicesTest)
#include "AxisChoicesTest.moc"
