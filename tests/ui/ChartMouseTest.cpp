// The main window's charts under the mouse: the readout writes its numbers
// to be read at a glance, in glyphs its font has, and Run, Open and Clear
// after a zoom leave the axes as they leave them without one.

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "charts/ChartReadout.h"
#include "charts/ChartZoom.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/WindowFixture.h"
#include "ui/MainWindow.h"

using qv::MainWindow;
using qv::test::ChartsOf;

namespace {

// The range of the series' x or y values (positive ones only on a
// logarithmic axis): the range of an axis that follows its data.
QCPRange DataRange(const qv::LineSeries& series, bool ofX, bool logarithmic) {
    double lower = qInf();
    double upper = -qInf();
    for (int i = 0; i < series.Count(); ++i) {
        const double v = ofX ? series.X(i) : series.Y(i);
        if (logarithmic && !(v > 0)) continue;
        lower = std::min(lower, v);
        upper = std::max(upper, v);
    }
    return {lower, upper};
}

}  // namespace

class ChartMouseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readoutWritesReadableNumbers_data();
    void readoutWritesReadableNumbers();
    void commandsAfterAZoomKeepTheAxesRules_data();
    void commandsAfterAZoomKeepTheAxesRules();

private:
    void Replot();
    void ZoomAll(const QString& how);

    MainWindow* window_ = nullptr;
    QTemporaryDir dir_;
};

void ChartMouseTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
    QVERIFY(dir_.isValid());
}

void ChartMouseTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void ChartMouseTest::cleanup() { qv::test::DeleteMainWindow(window_); }

void ChartMouseTest::Replot() {
    for (QCustomPlot* chart : ChartsOf(window_)) chart->replot();
}

void ChartMouseTest::ZoomAll(const QString& how) {
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect plot = ChartsOf(window_)[i]->axisRect()->rect();
        if (how == "wheel")
            window_->chartZooms[i]->ZoomAt(plot.center() + QPoint(30, -20), 0.3);
        else
            window_->chartZooms[i]->ZoomTo(QRectF(plot.center(), plot.bottomRight()));
    }
    Replot();
}

void ChartMouseTest::readoutWritesReadableNumbers_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");  // the grid row (T / 10) of the point read off
    QTest::addColumn<QString>("text");

    // The default Run's Ef at 20 K is 1.14836492008116 eV, n at 30 K
    // 2.05194289032299E13 and p at 40 K 3.65147359369998E-127 cm^-3.
    QTest::newRow("Fermi level, 20 K")
        << QLocale::c() << 0 << 2 << "温度 T = 20 K\n1000/T = 50\nフェルミ準位 Ef = 1.148 eV";
    QTest::newRow("electrons, 30 K, comma")
        << QLocale(QLocale::German) << 1 << 3
        << "温度 T = 30 K\n1000/T = 33,33\n電子濃度 n = 2,052 × 10¹³ cm⁻³";
    QTest::newRow("holes, 40 K") << QLocale::c() << 2 << 4
                                 << "温度 T = 40 K\n1000/T = 25\n正孔濃度 p = 3.651 × 10⁻¹²⁷ cm⁻³";
}

void ChartMouseTest::readoutWritesReadableNumbers() {
    QFETCH(QLocale, locale);
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    window_->runButton->click();
    window_->resultPages->setCurrentIndex(page);
    QCustomPlot* chart = ChartsOf(window_)[page];
    Replot();
    QCoreApplication::processEvents();

    const double x = 1000.0 / (10.0 * row);
    const double value = std::array{window_->computedTable.Row(row).Ef, window_->computedTable.Row(row).n,
                                    window_->computedTable.Row(row).p}[page];
    const QPoint point(static_cast<int>(chart->xAxis->coordToPixel(x)),
                       static_cast<int>(chart->yAxis->coordToPixel(value)));
    QTest::mouseMove(window_->windowHandle(), chart->mapTo(window_, point));
    auto* readout = chart->findChild<qv::ChartReadout*>();
    QVERIFY(readout);
    QCOMPARE(readout->LabelText(), text);

    // Every character is drawn, by the label's face or a fallback font: the
    // superscript minus and most superscript digits are in none of the
    // window's faces. The label's lines are laid out as QPainter lays them.
    const QList<QCPItemText*> labels = chart->findChildren<QCPItemText*>();
    QCOMPARE(labels.size(), 1);
    QString lines = readout->LabelText();
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, labels[0]->font());
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(run.rawFont().familyName() + " lacks a glyph"));
}

void ChartMouseTest::commandsAfterAZoomKeepTheAxesRules_data() {
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("command");
    for (const char* zoom : {"wheel", "rectangle"})
        for (const char* command : {"Run", "Open", "Clear"})
            QTest::addRow("%s, then %s", zoom, command) << QString(zoom) << QString(command);
}

void ChartMouseTest::commandsAfterAZoomKeepTheAxesRules() {
    QFETCH(QString, zoom);
    QFETCH(QString, command);
    const QString file = dir_.filePath("run.txt");
    window_->runButton->click();
    qv::WriteResultFile(qv::FileSystemPath(file), window_->computedTable);
    Replot();
    std::array<QCPRange, 3> xs, ys;
    for (std::size_t i = 0; i < 3; ++i) {
        xs[i] = ChartsOf(window_)[i]->xAxis->range();
        ys[i] = ChartsOf(window_)[i]->yAxis->range();
    }

    ZoomAll(zoom);
    QVERIFY(ChartsOf(window_)[1]->xAxis->range() != xs[1]);
    if (command == "Run")
        window_->runButton->click();
    else if (command == "Open")
        window_->OpenFile(file);
    else
        window_->clearButton->click();
    Replot();

    const std::array<qv::LineSeries*, 3> series{window_->fermiLevelSeries, window_->electronSeries,
                                                window_->holeSeries};
    QCOMPARE(window_->fermiLevelChart->xAxis->range(), QCPRange(0, 100));
    for (std::size_t i = 0; i < 3; ++i) {
        QVERIFY(!window_->chartZooms[i]->IsZoomed());
        QCPAxis* xAxis = ChartsOf(window_)[i]->xAxis;
        QCPAxis* yAxis = ChartsOf(window_)[i]->yAxis;
        if (command == "Clear") {
            // Empty series: the axes keep the ranges the Run gave them.
            QCOMPARE(xAxis->range(), xs[i]);
            QCOMPARE(yAxis->range(), ys[i]);
            continue;
        }
        QCOMPARE(series[i]->Count(), command == "Open" ? 200 : 100);
        if (i > 0) QCOMPARE(xAxis->range(), DataRange(*series[i], true, false));
        QCOMPARE(yAxis->range(), DataRange(*series[i], false, i > 0));
    }
}

QV_QTEST_CLASS(ChartMouseTest)
#include "ChartMouseTest.moc"
