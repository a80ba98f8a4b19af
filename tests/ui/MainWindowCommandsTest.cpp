// The main window's commands end to end, with the window as the user sees
// it: Run, Clear, Save As and Open, what they show on the charts, in the grid
// and on the progress bar, and the errors they report.

#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <set>
#include <source_location>
#include <string>

#include "platform/qt/Fonts.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/WindowFixture.h"
#include "ui/MainWindow.h"

using qv::MainWindow;
using qv::test::DataFile;
using qv::test::FileBytes;
using qv::test::kGridHeaders;
using qv::test::SetInputs;

class MainWindowCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runShowsHundredPointsInAscendingX();
    void runCellTexts_data();
    void runCellTexts();
    void progressDuringRun();
    void secondRunReplacesTheFirst();
    void openOfTheRunsOwnFileAddsItsRows();
    void saveAsWritesTheComputedTableNotTheLoadedOne();
    void clearRestoresInputsAndBlanksResultRows();
    void loadedTemperaturesOutsideTheSweep();
    void allZeroFileReportsDivisionByZeroAtRowOne();
    void badInputStopsTheRun_data();
    void badInputStopsTheRun();
    void commaDecimalSeparator();
    void cancelledDialogsChangeNothing();
    void runThatStopsLeavesNoRowOfAnEarlierRun_data();
    void runThatStopsLeavesNoRowOfAnEarlierRun();
    void fileErrorsAreReported_data();
    void fileErrorsAreReported();

private:
    void Run() { window_->runButton->click(); }
    // Chooses the command, then fileName in its file dialog, which must show
    // (a failure names the test's line).
    void ChooseFile(QAction* command, const QString& fileName, std::source_location where);
    void SaveAs(const QString& fileName, std::source_location where = std::source_location::current()) {
        ChooseFile(window_->saveAsAction, fileName, where);
    }
    void Open(const QString& fileName, std::source_location where = std::source_location::current()) {
        ChooseFile(window_->openAction, fileName, where);
    }
    QString Cell(int col, int row) const { return window_->ResultGrid()->Cell(col, row); }
    QString Header(int col) const;

    MainWindow* window_ = nullptr;
    QTemporaryDir dir_;
};

void MainWindowCommandsTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
    QVERIFY(dir_.isValid());
}

void MainWindowCommandsTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void MainWindowCommandsTest::cleanup() { qv::test::DeleteMainWindow(window_); }

void MainWindowCommandsTest::ChooseFile(QAction* command, const QString& fileName,
                                        std::source_location where) {
    qv::test::AcceptNextFileDialog(fileName, where);
    command->trigger();
}

QString MainWindowCommandsTest::Header(int col) const { return Cell(col, 0); }

void MainWindowCommandsTest::runShowsHundredPointsInAscendingX() {
    Run();
    for (qv::LineSeries* series : {window_->fermiLevelSeries, window_->electronSeries, window_->holeSeries}) {
        QCOMPARE(series->Count(), 100);
        // Points kept in ascending x: 1000/1000 K first, 1000/10 K last.
        for (int i = 0; i < 100; ++i) QCOMPARE(series->X(i), 1000.0 / (1000.0 - 10.0 * i));
    }
    QCOMPARE(window_->holeSeries->Y(99), 0.0);  // p at 10 K
    for (int k = 1; k <= 100; ++k) QCOMPARE(Cell(0, k), QString::number(10 * k));
    QCOMPARE(window_->progressBar->value(), 0);
    for (int col = 0; col < 4; ++col) QCOMPARE(Header(col), kGridHeaders[col]);
}

void MainWindowCommandsTest::runCellTexts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("10 K") << 1 << QStringList{"10", "1.14250662127515", "438.562722077683", "0"};
    QTest::newRow("20 K p") << 2
                            << QStringList{"20", "1.14836492008116", "341925975894.318",
                                           "7.23803920778795E-273"};
    QTest::newRow("300 K") << 30
                           << QStringList{"300", "0.964907118620781", "9.90673968100313E15",
                                          "630.69585804079"};
    QTest::newRow("1000 K") << 100
                            << QStringList{"1000", "0.475112639813522", "2.61012000419342E17",
                                           "2.5115176903694E17"};
}

void MainWindowCommandsTest::runCellTexts() {
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    Run();
    for (int col = 0; col < 4; ++col) QCOMPARE(Cell(col, row), texts[col]);
}

void MainWindowCommandsTest::progressDuringRun() {
    QSignalSpy spy(window_->progressBar, &QProgressBar::valueChanged);
    Run();
    QList<int> expected;
    for (int T = 10; T <= 1000; T += 10) expected << std::min(T + 10, 1000) << 0;  // 1010 shows a full bar
    QList<int> seen;
    for (const QList<QVariant>& args : spy) seen << args.at(0).toInt();
    QCOMPARE(seen, expected);
}

void MainWindowCommandsTest::secondRunReplacesTheFirst() {
    SetInputs(window_, {"39", "1e17", "45", "1e10"});
    Run();
    const QString firstRunRow30 = Cell(1, 30);
    SetInputs(window_, {"39", "1e16", "45", "1e10"});
    Run();
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    QVERIFY(Cell(1, 30) != firstRunRow30);
    QCOMPARE(Cell(1, 30), QString("0.964907118620781"));
}

void MainWindowCommandsTest::openOfTheRunsOwnFileAddsItsRows() {
    Run();
    const QString fileName = dir_.filePath("run.txt");
    SaveAs(fileName);
    const std::string bytes = FileBytes(fileName);
    QCOMPARE(bytes.size(), qv::ResultFileBytes(window_->computedTable).size());
    // The 300 K line of the file, then the same row shown from the file.
    QVERIFY(bytes.find("300           0.964907              9.90674e+15              630.696\r\n") !=
            std::string::npos);

    Open(fileName);
    for (qv::LineSeries* series : {window_->fermiLevelSeries, window_->electronSeries, window_->holeSeries}) {
        QCOMPARE(series->Count(), 200);
        std::set<double> xs;
        for (int i = 0; i < series->Count(); ++i) xs.insert(series->X(i));
        QCOMPARE(xs.size(), std::size_t{100});
        // The Run's point comes first among equal x, then the loaded one.
        QCOMPARE(series->X(0), series->X(1));
    }
    QCOMPARE(window_->fermiLevelSeries->Y(0), 0.475112639813522);
    QCOMPARE(window_->fermiLevelSeries->Y(1), 0.475113);
    for (int col = 0; col < 4; ++col)
        QCOMPARE(Cell(col, 30), (QStringList{"300", "0.964907", "9.90674E15", "630.696"}[col]));
}

void MainWindowCommandsTest::saveAsWritesTheComputedTableNotTheLoadedOne() {
    auto box = qv::test::RecordNextMessageBox();  // the file's row at -10 K is refused
    Open(DataFile("odd-temperatures.txt"));
    QVERIFY(box->shown);
    QCOMPARE(window_->loadedTable.Row(1).T, 5.0);
    const QString fileName = dir_.filePath("never-run.txt");
    SaveAs(fileName);
    QCOMPARE(FileBytes(fileName), qv::ResultFileBytes(qv::ResultTable{}));
    QCOMPARE(FileBytes(fileName).size(), std::size_t{4572});
}

void MainWindowCommandsTest::clearRestoresInputsAndBlanksResultRows() {
    Run();
    SetInputs(window_, {"1", "2", "3", "abc"});
    window_->clearButton->click();
    QCOMPARE(window_->donorLevelEdit->text(), QString("39"));
    QCOMPARE(window_->donorDensityEdit->text(), QString("1e16"));
    QCOMPARE(window_->acceptorLevelEdit->text(), QString("45"));
    QCOMPARE(window_->acceptorDensityEdit->text(), QString("1e10"));
    for (qv::LineSeries* series : {window_->fermiLevelSeries, window_->electronSeries, window_->holeSeries})
        QCOMPARE(series->Count(), 0);
    for (int k = 1; k <= 100; ++k)
        for (int col = 0; col < 4; ++col) QVERIFY(Cell(col, k).isEmpty());
    for (int col = 0; col < 4; ++col) QCOMPARE(Header(col), kGridHeaders[col]);
    // The tables are kept: a Save As after Clear still writes the Run.
    QCOMPARE(window_->computedTable.Row(30).T, 300.0);
}

void MainWindowCommandsTest::loadedTemperaturesOutsideTheSweep() {
    // Rows: 5 K (grid row 0, the header), 1010 K (row 101, kept unseen),
    // -10 K (row -1, refused), 40 K (never reached).
    auto box = qv::test::RecordNextMessageBox();
    Open(DataFile("odd-temperatures.txt"));
    QVERIFY(box->shown);
    QCOMPARE(box->text, QString("リストのインデックスが範囲を超えています (-1)"));
    // The refused row's points were added before its cells were refused.
    QCOMPARE(window_->fermiLevelSeries->Count(), 3);
    QCOMPARE(window_->fermiLevelSeries->X(0), -100.0);
    QCOMPARE((QStringList{Header(0), Header(1), Header(2), Header(3)}),
             (QStringList{"5", "1.1", "100", "0"}));
    QVERIFY(Cell(0, 4).isEmpty());
    QVERIFY(Cell(0, 100).isEmpty());

    window_->clearButton->click();
    QCOMPARE(Header(0), QString("5"));
}

void MainWindowCommandsTest::allZeroFileReportsDivisionByZeroAtRowOne() {
    const QString fileName = dir_.filePath("zeros.txt");
    SaveAs(fileName);  // before any Run: all zeros

    auto box = qv::test::RecordNextMessageBox();
    Open(fileName);
    QVERIFY(box->shown);
    QCOMPARE(box->text, QString("0 による浮動小数点数除算."));
    QCOMPARE(window_->fermiLevelSeries->Count(), 0);
    QCOMPARE(Header(0), kGridHeaders[0]);

    // The window goes on normally, and reports the same file the same way.
    Run();
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    QCOMPARE(Cell(1, 30), QString("0.964907118620781"));
    auto again = qv::test::RecordNextMessageBox();
    Open(fileName);
    QCOMPARE(again->text, QString("0 による浮動小数点数除算."));
}

void MainWindowCommandsTest::badInputStopsTheRun_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << 3 << "abc"
                             << "'abc' は浮動小数点数ではありません.";
    QTest::newRow("empty") << 1 << ""
                           << "'' は浮動小数点数ではありません.";
    QTest::newRow("blanks") << 2 << "   "
                            << "'   ' は浮動小数点数ではありません.";
    QTest::newRow("INF") << 4 << "INF"
                         << "'INF' は浮動小数点数ではありません.";
    QTest::newRow("comma") << 1 << "1,5"
                           << "'1,5' は浮動小数点数ではありません.";
    QTest::newRow("too large") << 2 << "1e400"
                               << "浮動小数点数のオーバーフロー.";
}

void MainWindowCommandsTest::badInputStopsTheRun() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Run();
    const qv::ResultTable before = window_->computedTable;
    const QString cellBefore = Cell(1, 30);

    QStringList inputs{"39", "1e16", "45", "1e10"};
    inputs[field - 1] = text;
    SetInputs(window_, inputs);
    auto box = qv::test::RecordNextMessageBox();
    Run();
    QVERIFY(box->shown);
    QCOMPARE(box->text, message);
    QCOMPARE(box->icon, QMessageBox::Critical);
    // The charts were emptied before the fields were read; the rest stays.
    QCOMPARE(window_->fermiLevelSeries->Count(), 0);
    QVERIFY(window_->computedTable == before);
    QCOMPARE(Cell(1, 30), cellBefore);
}

void MainWindowCommandsTest::commaDecimalSeparator() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SetInputs(window_, {"39,0", "1e16", "45", "1E10"});
    Run();
    QCOMPARE(Cell(1, 30), QString("0,964907118620781"));
    QCOMPARE(Cell(0, 30), QString("300"));

    auto box = qv::test::RecordNextMessageBox();
    window_->donorLevelEdit->setText("39.0");
    Run();
    QCOMPARE(box->text, QString("'39.0' は浮動小数点数ではありません."));
}

void MainWindowCommandsTest::cancelledDialogsChangeNothing() {
    Run();
    const qv::ResultTable loaded = window_->loadedTable;
    const QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    qv::test::CancelNextFileDialog();
    window_->saveAsAction->trigger();
    qv::test::CancelNextFileDialog();
    window_->openAction->trigger();
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    QVERIFY(window_->loadedTable == loaded);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), files);
}

// A Run that stops at a step where no Fermi level balances the charge keeps
// the rows it computed on the charts and in the grid; nothing of the earlier,
// complete Run remains from that step on, in the grid or in the saved file.
// The donor densities and the first temperature without a Fermi level are
// those of the model's known border (39 meV donors, 45 meV acceptors at
// 1e10 cm^-3). The last row computed is the stopping Run's, as the model
// written apart from the program (tests/support/carrier_model.py) gives it;
// the earlier Run's row there differs in every value but T (1.00773786520118
// eV at 170 K for 1e14, 1.00936201263009 eV at 250 K for 1e16).
void MainWindowCommandsTest::runThatStopsLeavesNoRowOfAnEarlierRun_data() {
    QTest::addColumn<QString>("earlierNd");
    QTest::addColumn<QString>("stoppingNd");
    QTest::addColumn<int>("rowsComputed");
    QTest::addColumn<QStringList>("lastRow");
    QTest::addColumn<QByteArray>("lastLine");  // in the saved file, six significant digits
    QTest::newRow("3e19 after 1e14")
        << "1e14"
        << "3e19" << 17
        << QStringList{"170", "1.15276460147285", "1.99170265785056E18", "2.91250725125394E-16"}
        << QByteArray("170           1.15276              1.9917e+18              2.91251e-16");
    QTest::newRow("2.57251e19 after 1e16")
        << "1e16"
        << "2.57251e19" << 25
        << QStringList{"250", "1.1366255355655", "3.61794956448764E18", "9.48751965103225E-5"}
        << QByteArray("250           1.13663              3.61795e+18              9.48752e-05");
}

void MainWindowCommandsTest::runThatStopsLeavesNoRowOfAnEarlierRun() {
    QFETCH(QString, earlierNd);
    QFETCH(QString, stoppingNd);
    QFETCH(int, rowsComputed);
    QFETCH(QStringList, lastRow);
    QFETCH(QByteArray, lastLine);
    const int stopT = 10 * (rowsComputed + 1);
    SetInputs(window_, {"39", earlierNd, "45", "1e10"});
    Run();
    QCOMPARE(Cell(0, 100), QString("1000"));

    SetInputs(window_, {"39", stoppingNd, "45", "1e10"});
    auto box = qv::test::RecordNextMessageBox();
    Run();
    QVERIFY(box->shown);
    QCOMPARE(box->text, QString("温度 %1 K では、電荷を釣り合わせるフェルミ準位がバンド端の間にありません。\n"
                                "%1 K から 1000 K までは計算されていないため、表示も保存もされません.")
                            .arg(stopT));
    QCOMPARE(window_->fermiLevelSeries->Count(), rowsComputed);
    QCOMPARE(window_->ComputedRowCount(), std::optional<int>(rowsComputed));
    QCOMPARE(window_->progressBar->value(), 0);
    for (int col = 0; col < 4; ++col) QCOMPARE(Cell(col, rowsComputed), lastRow[col]);
    for (int r = rowsComputed + 1; r <= 100; ++r)
        for (int col = 0; col < 4; ++col) QVERIFY2(Cell(col, r).isEmpty(), qPrintable(QString::number(r)));

    // The file holds the header line and the rows computed: the last one
    // is the step before the stop.
    const QString fileName = dir_.filePath("stopped.txt");
    SaveAs(fileName);
    const QList<QByteArray> lines = QByteArray::fromStdString(FileBytes(fileName)).split('\n');
    QCOMPARE(lines.size(), 1 + rowsComputed + 1);  // the text after the last line end is empty
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(lines[rowsComputed], lastLine + "\r");

    // The next complete Run fills every row again.
    SetInputs(window_, {"39", "1e16", "45", "1e10"});
    Run();
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    QCOMPARE(Cell(1, 30), QString("0.964907118620781"));
    QCOMPARE(window_->ComputedRowCount(), std::optional<int>(100));
}

void MainWindowCommandsTest::fileErrorsAreReported_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("open missing") << false << "missing.txt"
                                  << "を開けません.";
    QTest::newRow("save into a missing folder") << true << "no-such-folder/out.txt"
                                                << "に書き込めません.";
}

void MainWindowCommandsTest::fileErrorsAreReported() {
    QFETCH(bool, save);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Run();
    const QString fileName = dir_.filePath(name);
    auto box = qv::test::RecordNextMessageBox();
    save ? SaveAs(fileName) : Open(fileName);
    QVERIFY(box->shown);
    QVERIFY2(box->text.contains(fileName) && box->text.endsWith(message), qPrintable(box->text));
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
}

QV_QTEST_CLASS(MainWindowCommandsTest)
#include "MainWindowCommandsTest.moc"
