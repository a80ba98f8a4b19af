// The band diagram window: made at its first use, it draws the newest curve
// of the main window's charts with its model's band edges, levels and
// ionised fractions, follows Runs, Opens and Clear, draws nothing while
// hidden, and takes its x axis from its charts' context menus.

#include "ui/BandWindow.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "charts/Chart.h"
#include "model/Model.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/ChartMenus.h"
#include "tests/ui/WindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/ModelDialog.h"

using qv::BandWindow;
using qv::MainWindow;
using qv::test::PointsOf;

namespace {

constexpr double kBoltzmann = 8.617333262e-5;  // eV/K, CODATA 2018

// Silicon's gap by Thurmond (1975), the material's own (README).
double SiliconGap(double T) { return 1.170 - 4.73e-4 * T * T / (T + 636.0); }

// The line of the chart with this name in the legend and the read-out, or
// nullptr when no visible line has it.
QCPGraph* Line(QCustomPlot* chart, const QString& name) {
    for (int i = 0; i < chart->graphCount(); ++i)
        if (chart->graph(i)->visible() && chart->graph(i)->name() == name) return chart->graph(i);
    return nullptr;
}

QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

// The names of the chart's visible lines, sorted.
QStringList VisibleLines(QCustomPlot* chart) {
    QStringList names;
    for (int i = 0; i < chart->graphCount(); ++i)
        if (chart->graph(i)->visible()) names << chart->graph(i)->name();
    names.sort();
    return names;
}

const QString kEf = "フェルミ準位 Ef";
const QString kEc = "伝導帯の下端 Ec";
const QString kEv = "価電子帯の上端 Ev";
const QString kEi = "真性準位 Ei";
const QString kPhosphorus = "ドナー 1 の準位 Ed1 = Ec − 45 meV";
const QString kPhosphorusIonised = "ドナー 1: Nd1+/Nd1 (45 meV, 1e16 cm^-3)";

}  // namespace

class BandWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void madeAtFirstUseOnly();
    void drawsTheRunsBandsLevelsAndIonisedFractions();
    void followsRunsOpensAndClear();
    void drawsWhatChangedWhileHiddenWhenShownAgain();
    void xAxisFromTheChartsMenu();

private:
    // A Run of silicon (Fermi-Dirac statistics, g = 2 and 4) with
    // phosphorus alone at 1e16 cm^-3.
    void RunSiliconWithPhosphorus();
    // The band window that モデル > バンド図 shows; nullptr when it shows none.
    BandWindow* ShowBandWindow();

    MainWindow* window_ = nullptr;
    QTemporaryDir dir_;
};

void BandWindowTest::initTestCase() {
    qv::UseWindowFonts();
    QVERIFY(dir_.isValid());
}

void BandWindowTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void BandWindowTest::cleanup() { qv::test::DeleteMainWindow(window_); }

void BandWindowTest::RunSiliconWithPhosphorus() {
    qv::ModelConfiguration si = qv::ConfigurationFor(qv::MaterialId::Si);
    window_->SetModel(si);
    window_->donorLevelEdit->setText("45");
    window_->donorDensityEdit->setText("1e16");
    window_->acceptorDensityEdit->setText("0");
    window_->runButton->click();
}

BandWindow* BandWindowTest::ShowBandWindow() {
    window_->bandDiagramAction->trigger();
    BandWindow* band = window_->findChild<BandWindow*>();
    if (band) (void)QTest::qWaitForWindowExposed(band);
    return band;
}

// Nothing of it is made at the start or by a Run; the モデル menu and the
// model dialog's button show it.
void BandWindowTest::madeAtFirstUseOnly() {
    QVERIFY(!window_->findChild<BandWindow*>());
    window_->runButton->click();
    QVERIFY(!window_->findChild<BandWindow*>());
    window_->ShowModelDialog();
    window_->ModelSettings().bandButton->click();
    BandWindow* band = window_->findChild<BandWindow*>();
    QVERIFY(band);
    QVERIFY(QTest::qWaitForWindowExposed(band));
    band->closeButton->click();
    QVERIFY(!band->isVisible());
    window_->bandDiagramAction->trigger();
    QCOMPARE(window_->findChild<BandWindow*>(), band);
    QVERIFY(band->isVisible());
}

// Shown after the Run, it draws the Run's Ef as the grid holds it, and
// against it silicon's gap, phosphorus 45 meV below Ec, Ei near mid-gap, and
// the donors' ionised fraction 1/(1 + g exp((Ef - Ed)/kT)) with g = 2; the
// acceptor of density 0 is not in the sample and has no line.
void BandWindowTest::drawsTheRunsBandsLevelsAndIonisedFractions() {
    RunSiliconWithPhosphorus();
    BandWindow* shown = ShowBandWindow();
    QVERIFY(shown);
    BandWindow& band = *shown;
    QCOMPARE(VisibleLines(band.levelChart), Sorted({kPhosphorus, kEi, kEc, kEv, kEf}));
    QCOMPARE(VisibleLines(band.ionisedChart), QStringList{kPhosphorusIonised});
    QVERIFY(band.curveLabel->text().contains("Nd1 = 1e16 cm^-3"));
    QVERIFY(!band.noteLabel->isVisible());

    const auto ef = PointsOf(Line(band.levelChart, kEf));
    const auto ec = PointsOf(Line(band.levelChart, kEc));
    const auto ev = PointsOf(Line(band.levelChart, kEv));
    const auto ei = PointsOf(Line(band.levelChart, kEi));
    const auto ed = PointsOf(Line(band.levelChart, kPhosphorus));
    const auto ionised = PointsOf(Line(band.ionisedChart, kPhosphorusIonised));
    QCOMPARE(int(ef.size()), 100);
    for (int k = 1; k <= 100; ++k) {
        const qv::ResultRow& row = window_->computedTable.Row(k);
        const std::size_t i = std::size_t(k - 1);
        const double T = row.T;
        QCOMPARE(ef[i], std::make_pair(T, row.Ef));
        QCOMPARE(ev[i].second, 0.0);
        QVERIFY2(std::fabs(ec[i].second - SiliconGap(T)) < 1e-12, qPrintable(QString::number(T)));
        QVERIFY(std::fabs(ed[i].second - (SiliconGap(T) - 0.045)) < 1e-12);
        const double fraction =
            1.0 / (1.0 + 2.0 * std::exp((row.Ef - (SiliconGap(T) - 0.045)) / (kBoltzmann * T)));
        QVERIFY2(std::fabs(ionised[i].second - fraction) < 1e-9,
                 qPrintable(QString("T %1: %2, not %3").arg(T).arg(ionised[i].second).arg(fraction)));
    }
    // At 300 K, Ei = Eg/2 + (kT/2) ln(Nv/Nc) with Green's densities of
    // states (Fermi-Dirac statistics move it by far less than 1e-4 eV).
    const auto at300 = std::find_if(ei.begin(), ei.end(), [](auto p) { return p.first == 300.0; });
    QVERIFY(at300 != ei.end());
    const double kT = kBoltzmann * 300.0;
    QVERIFY(std::fabs(at300->second - (SiliconGap(300.0) / 2 + kT / 2 * std::log(3.10e19 / 2.86e19))) < 1e-4);
}

// Each Run and each Open begins the curve it draws; a file that records its
// model draws that model's species, one that records none the designed
// model's bands with a note; Clear empties it.
void BandWindowTest::followsRunsOpensAndClear() {
    BandWindow* shown = ShowBandWindow();
    QVERIFY(shown);
    BandWindow& band = *shown;
    QCOMPARE(VisibleLines(band.levelChart), QStringList());
    QVERIFY(band.curveLabel->text().startsWith("「実行！」で計算するか"));

    window_->runButton->click();
    QCOMPARE(VisibleLines(band.ionisedChart).size(), 2);
    const QString design = dir_.filePath("design.txt");
    qv::test::AcceptNextFileDialog(design);
    window_->saveAsAction->trigger();
    RunSiliconWithPhosphorus();
    QCOMPARE(VisibleLines(band.ionisedChart), QStringList{kPhosphorusIonised});
    const QString saved = dir_.filePath("si-p.txt");
    qv::test::AcceptNextFileDialog(saved);
    window_->saveAsAction->trigger();

    // The designed model's file: its Ef, the design's bands, no species.
    window_->OpenFile(design);
    QVERIFY(band.curveLabel->text().endsWith("design.txt"));
    QCOMPARE(VisibleLines(band.levelChart), Sorted({kEi, kEc, kEv, kEf}));
    QCOMPARE(VisibleLines(band.ionisedChart), QStringList());
    QVERIFY(band.noteLabel->isVisible());
    const auto ef = PointsOf(Line(band.levelChart, kEf));
    QCOMPARE(int(ef.size()), 100);
    for (int k = 1; k <= 100; ++k) QCOMPARE(ef[std::size_t(k - 1)].second, window_->loadedTable.Row(k).Ef);

    // The general model's file records its species.
    window_->OpenFile(saved);
    QVERIFY(band.curveLabel->text().contains("si-p.txt, si"));
    QCOMPARE(VisibleLines(band.ionisedChart), QStringList{kPhosphorusIonised});
    QVERIFY(!band.noteLabel->isVisible());

    window_->clearButton->click();
    QCOMPARE(VisibleLines(band.levelChart), QStringList());
    QCOMPARE(VisibleLines(band.ionisedChart), QStringList());
    QVERIFY(band.curveLabel->text().startsWith("「実行！」で計算するか"));
}

// Hidden, it only notes the curve; shown again, it draws the curve as it is
// then, not the one it showed before.
void BandWindowTest::drawsWhatChangedWhileHiddenWhenShownAgain() {
    window_->runButton->click();
    BandWindow* shown = ShowBandWindow();
    QVERIFY(shown);
    BandWindow& band = *shown;
    QCOMPARE(VisibleLines(band.ionisedChart).size(), 2);
    band.closeButton->click();
    RunSiliconWithPhosphorus();
    QCOMPARE(VisibleLines(band.ionisedChart).size(), 2);
    window_->bandDiagramAction->trigger();
    QCOMPARE(VisibleLines(band.ionisedChart), QStringList{kPhosphorusIonised});
    QCOMPARE(PointsOf(Line(band.levelChart, kEf)).size(), std::size_t(100));
}

// 温度 T [K] at first; 1000/T from either chart's menu moves both, and
// 元の軸に戻す puts T back.
void BandWindowTest::xAxisFromTheChartsMenu() {
    window_->runButton->click();
    BandWindow* shown = ShowBandWindow();
    QVERIFY(shown);
    BandWindow& band = *shown;
    QVERIFY(qv::test::ChooseItem(qv::test::AskChartMenu(band.ionisedChart), "横軸 > 1000/T [1000/K]"));
    QVERIFY(!band.TemperatureAxis());
    for (QCustomPlot* chart :
         {static_cast<QCustomPlot*>(band.levelChart), static_cast<QCustomPlot*>(band.ionisedChart)}) {
        const auto points = PointsOf(chart->graph(0));
        QCOMPARE(points.front().first, 1000.0 / 1000.0);
        QCOMPARE(points.back().first, 1000.0 / 10.0);
        QCOMPARE(chart->xAxis->label(), QString("温度　[1000/K]"));
    }
    QVERIFY(qv::test::ChooseItem(qv::test::AskChartMenu(band.levelChart), "元の軸に戻す"));
    QVERIFY(band.TemperatureAxis());
    QCOMPARE(PointsOf(band.levelChart->graph(0)).front().first, 10.0);
}

QV_QTEST_CLASS(BandWindowTest)
#include "BandWindowTest.moc"
