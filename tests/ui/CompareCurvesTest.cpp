// Curves kept to compare, as the user meets them in the charts' context
// menus: what the menus offer when, the kept curves through further Runs,
// Opens and Clears, each in its colour and named in a legend that shows only
// while there is something to compare, read off with the mouse, and in the
// chart's pictures, cut to the plotting area like the series' own line.

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <set>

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
#include "ui/GuideWindow.h"
#include "ui/MainWindow.h"
#include "ui/ReadoutNumber.h"

using qv::MainWindow;
using qv::test::ChooseChartItem;
using qv::test::DefaultLevels;
using qv::test::DesignedRows;
using qv::test::PointsOf;
using qv::test::RunWithDensities;

namespace {

const QString kKeep = "この曲線を比較用に残す";
const QString kRemove = "比較用の曲線を消す";

QString RunName(const char* Nd) {
    return QString("△Ed1 = 39 meV, Nd1 = %1 cm^-3, △Ea1 = 45 meV, Na1 = 1e10 cm^-3").arg(Nd);
}

// The points a chart draws for the rows against 1000/T: Ef, n or p.
std::vector<std::pair<double, double>> ChartPoints(const std::vector<qv::ResultRow>& rows, int chart) {
    std::vector<std::pair<double, double>> points;
    for (const qv::ResultRow& row : rows)
        points.emplace_back(1000.0 / row.T, std::array{row.Ef, row.n, row.p}[std::size_t(chart)]);
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return points;
}

QStringList LegendNames(const QCustomPlot* chart) {
    QStringList names;
    for (int i = 0; i < chart->legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(chart->legend->item(i)))
            names << item->plottable()->name();
    return names;
}

}  // namespace

class CompareCurvesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuOffersTheItemsOnceTheChartShowsSomething();
    void itemsAreNamedInTheGuide();
    void keptCurvesStayThroughRunsOpensAndClear();
    void readoutReadsAndNamesAKeptCurve();
    void picturesHoldTheKeptCurvesAndTheLegend_data();
    void picturesHoldTheKeptCurvesAndTheLegend();

private:
    MainWindow* window_ = nullptr;
    QTemporaryDir dir_;
};

void CompareCurvesTest::initTestCase() {
    qv::UseWindowFonts();
    QVERIFY(dir_.isValid());
}

void CompareCurvesTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void CompareCurvesTest::cleanup() { qv::test::DeleteMainWindow(window_); }

void CompareCurvesTest::menuOffersTheItemsOnceTheChartShowsSomething() {
    // Nothing drawn yet: the pictures alone, as always.
    for (QCustomPlot* chart : qv::test::ChartsOf(window_)) {
        QMenu* menu = qv::test::OpenChartMenu(window_, chart);
        QVERIFY(menu);
        QCOMPARE(qv::test::ItemTexts(menu), (QStringList{"画像として保存...", "画像をコピー"}));
        menu->close();
    }
    window_->runButton->click();
    for (QCustomPlot* chart : qv::test::ChartsOf(window_)) {
        QMenu* menu = qv::test::OpenChartMenu(window_, chart);
        QCOMPARE(qv::test::ItemTexts(menu), (QStringList{"画像として保存...", "画像をコピー", "", kKeep,
                                                         kRemove, "", "横軸", "縦軸", "元の軸に戻す"}));
        QVERIFY(qv::test::FindItem(menu, kKeep)->isEnabled());
        QVERIFY(!qv::test::FindItem(menu, kRemove)->isEnabled());
        QVERIFY(!qv::test::FindItem(menu, "元の軸に戻す")->isEnabled());
        menu->close();
    }
    QVERIFY(ChooseChartItem(window_, window_->holeChart, kKeep));
    // Kept once: on every chart it can be removed, not kept again.
    for (QCustomPlot* chart : qv::test::ChartsOf(window_)) {
        QMenu* menu = qv::test::OpenChartMenu(window_, chart);
        QVERIFY(!qv::test::FindItem(menu, kKeep)->isEnabled());
        QVERIFY(qv::test::FindItem(menu, kRemove)->isEnabled());
        menu->close();
    }
    // After Clear the kept curve still asks for the items.
    window_->clearButton->click();
    QMenu* menu = qv::test::OpenChartMenu(window_, window_->fermiLevelChart);
    QVERIFY(!qv::test::FindItem(menu, kKeep)->isEnabled());
    QVERIFY(qv::test::ChooseItem(menu, kRemove));
    menu = qv::test::OpenChartMenu(window_, window_->fermiLevelChart);
    QCOMPARE(qv::test::ItemTexts(menu), (QStringList{"画像として保存...", "画像をコピー"}));
}

// The guide explains each item under its text.
void CompareCurvesTest::itemsAreNamedInTheGuide() {
    window_->runButton->click();
    const QString guide = window_->Guide().guideText->toPlainText();
    QMenu* menu = qv::test::OpenChartMenu(window_, window_->fermiLevelChart);
    const QStringList items = qv::test::ItemTexts(menu);
    menu->close();
    for (const QString& item : {kKeep, kRemove, QString("横軸"), QString("縦軸"), QString("元の軸に戻す")}) {
        QVERIFY(items.contains(item));
        QVERIFY2(guide.contains(item), qPrintable(item));
    }
}

void CompareCurvesTest::keptCurvesStayThroughRunsOpensAndClear() {
    const std::array<QCustomPlot*, 3> charts = qv::test::ChartsOf(window_);
    const QCPLayoutGrid* layout = window_->electronChart->plotLayout();
    RunWithDensities(window_, "1e16");
    // Nothing to compare yet: no legend, the chart laid out as always.
    QVERIFY(!window_->electronChart->legend->visible());
    QCOMPARE(layout->rowCount(), 2);
    QVERIFY(ChooseChartItem(window_, window_->electronChart, kKeep));
    RunWithDensities(window_, "1e15");
    QVERIFY(ChooseChartItem(window_, window_->holeChart, kKeep));
    RunWithDensities(window_, "1e14");
    // A file opened after the Run: its points join the series, and it is
    // what is kept now, under its name.
    const std::vector<qv::ResultRow> fileRows = DesignedRows(DefaultLevels(1e13));
    qv::ResultTable table;
    for (int k = 1; k <= 100; ++k) table.Row(k) = fileRows[std::size_t(k - 1)];
    const QString file = dir_.filePath("compare.txt");
    qv::WriteResultFile(qv::FileSystemPath(file), table);
    window_->OpenFile(file);
    QVERIFY(ChooseChartItem(window_, window_->fermiLevelChart, kKeep));

    // The file holds six digits: its curve is the rows as read.
    std::vector<qv::ResultRow> readRows;
    for (int k = 1; k <= 100; ++k) readRows.push_back(window_->loadedTable.Row(k));
    const std::array<std::vector<qv::ResultRow>, 3> kept{DesignedRows(DefaultLevels(1e16)),
                                                         DesignedRows(DefaultLevels(1e15)), readRows};
    const QStringList names{RunName("1e14") + " + compare.txt", RunName("1e16"), RunName("1e15"),
                            "compare.txt"};
    for (int c = 0; c < 3; ++c) {
        QCustomPlot* chart = charts[std::size_t(c)];
        QCOMPARE(chart->graphCount(), 4);
        const std::array<qv::LineSeries*, 3> series{window_->fermiLevelSeries, window_->electronSeries,
                                                    window_->holeSeries};
        QCOMPARE(chart->graph(0), series[std::size_t(c)]->Graph());
        QCOMPARE(chart->graph(0)->dataCount(), 200);
        // The series' own line is drawn last, in front of the kept ones.
        QCOMPARE(chart->layer("main")->children().last(), chart->graph(0));
        std::set<QRgb> colours{QColor(Qt::red).rgb()};
        for (int k = 0; k < 3; ++k) {
            const QCPGraph* graph = chart->graph(k + 1);
            QVERIFY(PointsOf(graph) == ChartPoints(kept[std::size_t(k)], c));
            QCOMPARE(graph->pen().widthF(), 1.0);
            colours.insert(graph->pen().color().rgb());
        }
        QCOMPARE(colours.size(), std::size_t(4));
        QVERIFY(chart->legend->visible());
        QCOMPARE(LegendNames(chart), names);
        QCOMPARE(chart->plotLayout()->rowCount(), 3);
        QCOMPARE(chart->plotLayout()->element(2, 0), chart->legend);
    }

    // Clear empties the series; the kept curves stay in the legend.
    window_->clearButton->click();
    for (QCustomPlot* chart : charts) {
        QCOMPARE(chart->graphCount(), 4);
        QCOMPARE(chart->graph(0)->dataCount(), 0);
        QCOMPARE(LegendNames(chart), names.mid(1));
    }
    QVERIFY(ChooseChartItem(window_, window_->holeChart, kRemove));
    for (QCustomPlot* chart : charts) {
        QCOMPARE(chart->graphCount(), 1);
        QVERIFY(!chart->legend->visible());
        QCOMPARE(chart->legend->itemCount(), 0);
        QCOMPARE(chart->plotLayout()->rowCount(), 2);
        QCOMPARE(chart->legend->layout(), chart->axisRect()->insetLayout());
    }
}

// The kept curve of 1e16 donors and the series of 1e14 at 50 K: the mouse
// on the kept point reads it, under the curve's name.
void CompareCurvesTest::readoutReadsAndNamesAKeptCurve() {
    RunWithDensities(window_, "1e16");
    QVERIFY(ChooseChartItem(window_, window_->electronChart, kKeep));
    RunWithDensities(window_, "1e14");
    QCustomPlot* chart = window_->electronChart;
    window_->resultPages->setCurrentWidget(chart->parentWidget());
    chart->replot();
    QCoreApplication::processEvents();
    const double n = qv::ComputeRow(DefaultLevels(1e16), 50.0).n;
    const QPoint point(static_cast<int>(chart->xAxis->coordToPixel(20.0)),
                       static_cast<int>(chart->yAxis->coordToPixel(n)));
    QTest::mouseMove(window_->windowHandle(), chart->mapTo(window_, point));
    auto* readout = chart->findChild<qv::ChartReadout*>();
    QCOMPARE(readout->MarkedGraph(), chart->graph(1));
    QStringList lines = readout->LabelText().split('\n');
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{"温度 T = 50 K", "1000/T = 20",
                          "電子濃度 n = " + QString::fromStdString(qv::FormatReadout(n, ".")) + " cm⁻³"}));
    QCOMPARE(lines.mid(0, lines.size() - 3).join(' '), RunName("1e16"));
    // The label stays inside the plotting area, its name broken into lines.
    QVERIFY(chart->axisRect()->rect().adjusted(-1, -1, 1, 1).contains(readout->LabelRect()));

    // The series' own point there reads as before, without a name.
    const QPoint own(point.x(),
                     static_cast<int>(chart->yAxis->coordToPixel(window_->computedTable.Row(5).n)));
    QTest::mouseMove(window_->windowHandle(), chart->mapTo(window_, own));
    QCOMPARE(readout->MarkedGraph(), chart->graph(0));
    QCOMPARE(readout->LabelText().split('\n').size(), 3);
}

void CompareCurvesTest::picturesHoldTheKeptCurvesAndTheLegend_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("holes") << 2 << false;
    QTest::newRow("electrons, zoomed") << 1 << true;
    QTest::newRow("Fermi level, zoomed") << 0 << true;
}

// Two kept curves and the series, as PNG and as SVG drawn by librsvg at
// 1600 × 1200 pixels: each kept curve's colour shows inside the plotting
// area, and outside it only in the legend below (where its line stands
// beside its name), never across the axes, also when the chart is zoomed
// into so that the curves run beyond the plotting area. The names are in
// the SVG as text.
void CompareCurvesTest::picturesHoldTheKeptCurvesAndTheLegend() {
    QFETCH(int, chart);
    QFETCH(bool, zoomed);
    QCustomPlot* plot = qv::test::ChartsOf(window_)[std::size_t(chart)];
    RunWithDensities(window_, "1e16");
    QVERIFY(ChooseChartItem(window_, plot, kKeep));
    RunWithDensities(window_, "1e14");
    QVERIFY(ChooseChartItem(window_, plot, kKeep));
    RunWithDensities(window_, "1e12");
    window_->resultPages->setCurrentWidget(plot->parentWidget());
    plot->replot();
    if (zoomed) {
        // About the first kept curve's point at 100 K: the curves cross the
        // zoomed view and run on beyond it.
        const qv::ResultRow row = qv::ComputeRow(DefaultLevels(1e16), 100.0);
        const QPointF at(plot->xAxis->coordToPixel(10.0),
                         plot->yAxis->coordToPixel(std::array{row.Ef, row.n, row.p}[std::size_t(chart)]));
        window_->chartZooms[std::size_t(chart)]->ZoomAt(at, 0.3);
        plot->replot();
    }

    const qv::ImageSize size = qv::kDefaultImageSize;
    const QImage png = QImage::fromData(qv::ChartImageBytes(*plot, qv::ImageFormat::Png, size), "PNG");
    const QByteArray svgBytes = qv::ChartImageBytes(*plot, qv::ImageFormat::Svg, size);
    const QImage svg = qv::test::RsvgImage(svgBytes, size.dpi);
    QCOMPARE(svg.size(), size.pixels);
    const qv::test::PictureLayout layout = qv::test::LayoutOfPicture(*plot, size.pixels, size.dpi);
    QVERIFY(layout.legendTop > layout.frame.bottom() + 20);
    const QRect allowed = layout.frame.toRect().adjusted(-1, -1, 1, 1);
    for (int k = 1; k <= 2; ++k) {
        const QColor colour = plot->graph(k)->pen().color();
        for (const QImage* image : {&png, &svg}) {
            const qv::test::FoundPixels found = qv::test::FindPixels(
                *image, [colour](QColor pixel) { return qv::test::IsOfColour(pixel, colour); }, allowed);
            QVERIFY2(found.inside > 50, qPrintable(colour.name()));
            // Above the legend the colour lies only in the plotting area (the
            // first pixel outside it is the highest).
            if (found.outside && found.outside->y() < layout.legendTop)
                QFAIL(qPrintable(QString("%1 at %2, %3 in the %4")
                                     .arg(colour.name())
                                     .arg(found.outside->x())
                                     .arg(found.outside->y())
                                     .arg(image == &png ? "PNG" : "SVG")));
        }
    }
    // The names as text (a line of the legend a text of its own).
    const QString text = qv::test::SvgText(svgBytes);
    for (const char* Nd : {"1e16", "1e14", "1e12"}) QVERIFY2(text.contains(RunName(Nd)), qPrintable(text));
}

QV_QTEST_CLASS(CompareCurvesTest)
#include "CompareCurvesTest.moc"
