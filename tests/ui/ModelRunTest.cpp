// Runs with a model other than the design's: computed by the general model,
// the grid's rows the Run's rows in order, the errors reported as a Run's,
// Save As and the CSV export as quorvane-sweep writes them for the same
// model; with the design's model again, the designed rows and files.

#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <string>

#include "model/Model.h"
#include "model/Sweep.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Guard.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/Process.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/WindowFixture.h"
#include "ui/MainWindow.h"

using qv::MainWindow;
using qv::ModelConfiguration;
using qv::test::FileBytes;
using qv::test::kGridHeaders;
using qv::test::SetInputs;
using qv::test::Silicon;

namespace {

class IgnoreSteps : public qv::SweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const qv::ResultRow&) override {}
};

}  // namespace

class ModelRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridRowsAreTheRunsRowsInOrder_data();
    void gridRowsAreTheRunsRowsInOrder();
    void designRunAfterwardsUsesTheDesignedRows();
    void undopedSiliconHasItsIntrinsicDensity();
    void settingTheModelCannotTakeStopsTheRunBeforeTheSweep();
    void saveAsAndCsvWriteWhatTheSweepProgramWrites();
    void curveKeptToCompareNamesItsModel();

private:
    void Run() { window_->runButton->click(); }
    QString Cell(int col, int row) const { return window_->ResultGrid()->Cell(col, row); }

    MainWindow* window_ = nullptr;
    QTemporaryDir dir_;
};

void ModelRunTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
    QVERIFY(dir_.isValid());
}

void ModelRunTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void ModelRunTest::cleanup() { qv::test::DeleteMainWindow(window_); }

void ModelRunTest::gridRowsAreTheRunsRowsInOrder_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("step");  // T of row k is step * k
    // GridRowOf would put 1 K on the header row and 5 K and 10 K both on row 1.
    QTest::newRow("1 K to 100 K") << 1.0 << 100.0 << 1;
    QTest::newRow("5 K to 500 K") << 5.0 << 500.0 << 5;
    QTest::newRow("20 K to 2000 K") << 20.0 << 2000.0 << 20;
}

void ModelRunTest::gridRowsAreTheRunsRowsInOrder() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, step);
    ModelConfiguration settings = qv::DesignConfiguration();
    settings.temperatures = {min, max, 100};
    window_->SetModel(settings);
    Run();
    for (int col = 0; col < 4; ++col) QCOMPARE(Cell(col, 0), kGridHeaders[col]);
    for (int k = 1; k <= 100; ++k) {
        QCOMPARE(Cell(0, k), QString::number(step * k));
        QCOMPARE(window_->computedTable.Row(k).T, double(step * k));
    }
    QCOMPARE(window_->ComputedRowCount(), std::optional<int>(100));
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    QCOMPARE(window_->fermiLevelSeries->X(0), 1000.0 / max);
    QCOMPARE(window_->fermiLevelSeries->X(99), 1000.0 / min);
}

// Back to the design's model, a Run shows the designed rows where the
// design puts them.
void ModelRunTest::designRunAfterwardsUsesTheDesignedRows() {
    ModelConfiguration settings = qv::DesignConfiguration();
    settings.temperatures = {1.0, 100.0, 100};
    window_->SetModel(settings);
    Run();
    window_->designModelAction->trigger();
    Run();
    for (int col = 0; col < 4; ++col) QCOMPARE(Cell(col, 0), kGridHeaders[col]);
    for (int k = 1; k <= 100; ++k) QCOMPARE(Cell(0, k), QString::number(10 * k));
    // The designed Run's values (MainWindowCommandsTest).
    QCOMPARE(Cell(1, 30), QString("0.964907118620781"));
    QCOMPARE(Cell(2, 1), QString("438.562722077683"));
}

// Silicon without doping: n = p = ni, 1.067e10 cm^-3 at 300 K with these
// parameters (README, tests/model/MaterialTest.cpp), computed by the general
// model; the designed model would give its 2.5e9.
void ModelRunTest::undopedSiliconHasItsIntrinsicDensity() {
    window_->SetModel(Silicon());
    SetInputs(window_, {"39", "0", "45", "0"});
    Run();
    QCOMPARE(Cell(0, 30), QString("300"));
    const double n = Cell(2, 30).toDouble();
    const double p = Cell(3, 30).toDouble();
    QVERIFY2(n > 1.062e10 && n < 1.072e10, qPrintable(Cell(2, 30)));
    QCOMPARE(p, n);
    QCOMPARE(window_->RunModel(), std::optional<ModelConfiguration>(Silicon()));
    QCOMPARE(window_->modelRows.size(), std::size_t{100});
    QCOMPARE(window_->modelRows[29].ni, window_->computedTable.Row(30).n);
}

// As a field that is not a number does, a setting the general model cannot
// take stops the Run before the sweep, with the table and the grid as they
// were and no curve begun; the error box names it.
void ModelRunTest::settingTheModelCannotTakeStopsTheRunBeforeTheSweep() {
    window_->SetModel(Silicon());
    Run();
    window_->Curves().KeepNewest();
    const qv::ResultTable before = window_->computedTable;
    const QString cell = Cell(1, 30);
    SetInputs(window_, {"39", "-1e16", "45", "1e10"});
    auto box = qv::test::RecordNextMessageBox();
    Run();
    QVERIFY(box->shown);
    QVERIFY2(box->text.startsWith("「ドナー 1 の密度 (cm^-3)」の値 -1e+16 は使えません"),
             qPrintable(box->text));
    QCOMPARE(window_->computedTable, before);
    QCOMPARE(Cell(1, 30), cell);
    // No curve of the Run that did not sweep: the legend names the kept one
    // alone.
    QCOMPARE(window_->fermiLevelChart->legend->itemCount(), 1);
}

// Save As and the CSV export of another model's Run write what
// quorvane-sweep writes for the same model, byte for byte: the result file
// with the lines that record the model, the CSV of the four columns. Opened
// again, the file names its curve with its model; with the design's model
// again, Save As writes the designed file.
void ModelRunTest::saveAsAndCsvWriteWhatTheSweepProgramWrites() {
    window_->SetModel(Silicon());
    Run();
    const QString saved = dir_.filePath("si.txt");
    qv::test::AcceptNextFileDialog(saved);
    window_->saveAsAction->trigger();
    const QString csv = dir_.filePath("si.csv");
    qv::test::AcceptNextFileDialog(csv);
    auto exportCsv = [this] { window_->ExportCsv(); };
    qv::RunGuarded(exportCsv);

    const std::vector<std::string> si{"--material", "si",    "--dEd", "39",   "--Nd",
                                      "1e16",       "--dEa", "45",    "--Na", "1e10"};
    auto sweep = [&si](std::vector<std::string> more) {
        std::vector<std::string> args = si;
        args.insert(args.end(), more.begin(), more.end());
        return qv::test::RunProcess(QV_SWEEP_PROGRAM, args);
    };
    const qv::test::ProcessResult resultFile = sweep({});
    QCOMPARE(resultFile.exitStatus, 0);
    QCOMPARE(FileBytes(saved), resultFile.out);
    const qv::test::ProcessResult csvFile = sweep({"--format", "csv"});
    QCOMPARE(csvFile.exitStatus, 0);
    QCOMPARE(FileBytes(csv), csvFile.out);

    window_->designModelAction->trigger();
    window_->OpenFile(saved);
    window_->Curves().KeepNewest();
    QCOMPARE(window_->Curves().Comparisons().back().name,
             QString("si.txt, si, フェルミ・ディラック統計, ドナー 1・アクセプタ 1, 10〜1000 K"));

    Run();
    const QString design = dir_.filePath("design.txt");
    qv::test::AcceptNextFileDialog(design);
    window_->saveAsAction->trigger();
    qv::ResultTable designed;
    IgnoreSteps ignore;
    qv::RunSweep({39, 1e16, 45, 1e10}, designed, ignore);
    QCOMPARE(FileBytes(design), qv::ResultFileBytes(designed));
}

// A Run's curve kept to compare is named by its model, then its inputs, and
// measures Ef - Ei from its model's intrinsic level: for silicon near
// mid-gap, Eg/2 + (kT/2) ln(Nv/Nc) (Fermi-Dirac statistics change it by far
// less than 1e-4 eV there).
void ModelRunTest::curveKeptToCompareNamesItsModel() {
    window_->SetModel(Silicon());
    Run();
    window_->Curves().KeepNewest();
    const qv::Curve& kept = window_->Curves().Comparisons().back();
    QCOMPARE(kept.name, QString("si, フェルミ・ディラック統計, ドナー 1・アクセプタ 1, 10〜1000 K, "
                                "△Ed1 = 39 meV, Nd1 = 1e16 cm^-3, △Ea1 = 45 meV, Na1 = 1e10 cm^-3"));
    const double T = 300.0;
    const double kT = 8.617333262e-5 * T;
    const double Eg = 1.170 - 4.73e-4 * T * T / (T + 636.0);
    const double Nc = 2.86e19 * std::pow(T / 300.0, 1.58);
    const double Nv = 3.10e19 * std::pow(T / 300.0, 1.85);
    QVERIFY(std::fabs(kept.intrinsicLevel(T) - (Eg / 2 + kT / 2 * std::log(Nv / Nc))) < 1e-4);

    window_->designModelAction->trigger();
    Run();
    window_->Curves().KeepNewest();
    QCOMPARE(window_->Curves().Comparisons().back().name,
             QString("△Ed1 = 39 meV, Nd1 = 1e16 cm^-3, △Ea1 = 45 meV, Na1 = 1e10 cm^-3"));
}

QV_QTEST_CLASS(ModelRunTest)
#include "ModelRunTest.moc"
