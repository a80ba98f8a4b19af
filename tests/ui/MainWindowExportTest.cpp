// The main window's context menus, as the user meets them: the grid's cells
// copied and pasted into a spreadsheet, the last Run's table written as CSV
// and read back by Python, the charts saved as pictures and copied (an SVG
// drawn by librsvg showing its line where the PNG does); and the errors in
// the error box.

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <source_location>
#include <string>
#include <utility>

#include "charts/ChartZoom.h"
#include "platform/qt/Fonts.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/Process.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/ChartMenus.h"
#include "tests/ui/WindowFixture.h"
#include "ui/CellText.h"
#include "ui/MainWindow.h"

using qv::ImageSize;
using qv::MainWindow;
using qv::test::ChartsOf;
using qv::test::DataFile;
using qv::test::FindPixels;
using qv::test::FoundPixels;
using qv::test::IsLineRed;
using qv::test::ItemTexts;
using qv::test::kGridHeaders;
using qv::test::OpenChartMenu;
using qv::test::OpenGridMenu;
using qv::test::PlotFrame;
using qv::test::RsvgPicture;
using qv::test::VerifyLineDrawn;

namespace {

// What a spreadsheet makes of pasted text: a line per row, a cell per tab;
// every line ends with LF.
QList<QStringList> PastedCells(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (lines.last() != QString()) return {};
    lines.removeLast();
    QList<QStringList> rows;
    for (const QString& line : lines) rows << line.split(u'\t');
    return rows;
}

QString BitPatterns(const qv::ResultTable& table) {
    QString text = "T_K,Ef_eV,n_cm3,p_cm3\n";
    for (int k = 1; k <= qv::ResultTable::kRowCount; ++k) {
        const qv::ResultRow& row = table.Row(k);
        QStringList fields;
        for (double v : {row.T, row.Ef, row.n, row.p})
            fields << QString::number(std::bit_cast<std::uint64_t>(v));
        text += fields.join(u' ') + u'\n';
    }
    return text;
}

QString PythonReadBack(const QString& csv) {
    const qv::test::ProcessResult python =
        qv::test::RunProcess(QV_PYTHON3, {QV_CSV_BIT_PATTERNS, csv.toStdString()});
    if (python.exitStatus != 0) return "python3 failed: " + QString::fromStdString(python.err);
    return QString::fromStdString(python.out);
}

bool IsDark(QColor c) { return c.lightness() < 128; }

QByteArray FileStart(const QString& fileName, int bytes) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

}  // namespace

class MainWindowExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridMenuItems();
    void chartMenuItems_data();
    void chartMenuItems();
    void ctrlCCopiesTheSelectedBlockForASpreadsheet_data();
    void ctrlCCopiesTheSelectedBlockForASpreadsheet();
    void copyAllIsTheHeaderAndEveryRowWithText();
    void csvIsTheLastRunReadBackExactly_data();
    void csvIsTheLastRunReadBackExactly();
    void csvThatCannotBeWrittenIsReported();
    void csvBeforeAnyRunSaysThereIsNothingToWrite();
    void csvOfARunThatStoppedHoldsItsRowsOnly();
    void chartPictureTakesTheChosenType_data();
    void chartPictureTakesTheChosenType();
    void chartPictureAtTheScreenSize();
    void svgShowsTheLineOnlyInThePlottingArea_data();
    void svgShowsTheLineOnlyInThePlottingArea();
    void chartPictureErrorsLeaveNothing_data();
    void chartPictureErrorsLeaveNothing();
    void copyImagePutsAPngOnTheClipboard();

private:
    void Run() { window_->runButton->click(); }
    // Chooses the item of the menu, which then closes, and runs what it
    // left for the event loop.
    void Choose(QMenu* menu, const QString& item);
    // Arranges for the next file dialog, which must show: the file type of
    // that entry of the list, then the name typed, accepted.
    void NextFileDialog(const QString& fileName, int fileType = 0,
                        std::source_location where = std::source_location::current());
    // Arranges for the next picture size dialog, which must show, to be
    // accepted as it is, or with the screen's size.
    void NextSizeDialog(bool screenSize = false,
                        std::source_location where = std::source_location::current());
    QStringList Entries() const {
        return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    MainWindow* window_ = nullptr;
    std::unique_ptr<QTemporaryDir> dir_;
};

void MainWindowExportTest::initTestCase() { qv::UseWindowFonts(); }

void MainWindowExportTest::init() {
    QVERIFY(qv::test::ShowNewMainWindow(window_));
    dir_ = std::make_unique<QTemporaryDir>();
}

void MainWindowExportTest::cleanup() {
    qv::test::DeleteMainWindow(window_);
    dir_.reset();
}

void MainWindowExportTest::Choose(QMenu* menu, const QString& item) {
    QVERIFY(menu);
    QVERIFY2(qv::test::ChooseItem(menu, item), qPrintable("no item " + item));
    // An item that opens a dialog runs its command from the event loop,
    // once the menu is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void MainWindowExportTest::NextFileDialog(const QString& fileName, int fileType, std::source_location where) {
    qv::test::WhenModalShown<QFileDialog>(
        [fileName, fileType](QFileDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            types->setCurrentIndex(fileType);
            emit types->activated(fileType);
            qv::test::FileNameField(dialog)->setText(fileName);
            static_cast<QDialog*>(dialog)->accept();
        },
        5000, where);
}

void MainWindowExportTest::NextSizeDialog(bool screenSize, std::source_location where) {
    qv::test::WhenModalShown<qv::ImageSizeDialog>(
        [screenSize](qv::ImageSizeDialog* dialog) {
            if (screenSize) dialog->screenSizeButton->click();
            dialog->accept();
        },
        5000, where);
}

void MainWindowExportTest::gridMenuItems() {
    QMenu* menu = OpenGridMenu(window_);
    QVERIFY(menu);
    QCOMPARE(ItemTexts(menu), (QStringList{"コピー", "すべてコピー", "", "CSV 形式で書き出し..."}));
    // No cell selected nor current: nothing to copy.
    window_->ResultGrid()->setCurrentItem(nullptr);
    menu->close();
    menu = OpenGridMenu(window_);
    QVERIFY(!menu->actions()[0]->isEnabled());
    QCOMPARE(menu->actions()[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    menu->close();

    window_->ResultGrid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    menu = OpenGridMenu(window_);
    QVERIFY(menu->actions()[0]->isEnabled());
    // The menu bar is as it was.
    QCOMPARE(ItemTexts(window_->fileMenu), (QStringList{"名前を付けて保存 (&A)", "開く (&O)", "終了(&X)"}));
}

void MainWindowExportTest::chartMenuItems_data() {
    QTest::addColumn<int>("chart");
    QTest::newRow("Fermi level") << 0;
    QTest::newRow("electrons") << 1;
    QTest::newRow("holes") << 2;
}

void MainWindowExportTest::chartMenuItems() {
    QFETCH(int, chart);
    QMenu* menu = OpenChartMenu(window_, ChartsOf(window_)[std::size_t(chart)]);
    QVERIFY(menu);
    QCOMPARE(ItemTexts(menu), (QStringList{"画像として保存...", "画像をコピー"}));
}

void MainWindowExportTest::ctrlCCopiesTheSelectedBlockForASpreadsheet_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("de_DE") << "de_DE";
}

// Rows 1 to 3 (10 K to 30 K) and the 30 K row's neighbours: every form of
// cell text, p = 0 and 7.23803920778795E-273 among them.
void MainWindowExportTest::ctrlCCopiesTheSelectedBlockForASpreadsheet() {
    QFETCH(QString, locale);
    const QLocale pinned(locale);
    QLocale::setDefault(pinned);
    Run();
    window_->resultPages->setCurrentWidget(window_->dataPage);
    qv::StringGrid* grid = window_->ResultGrid();
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 30, 3), true);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Beside the text, the cells as an HTML table (GridCopyTest reads it).
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());

    const QList<QStringList> pasted = PastedCells(QGuiApplication::clipboard()->text());
    QCOMPARE(pasted.size(), 31);
    for (int r = 0; r < 31; ++r) {
        QCOMPARE(pasted[r].size(), 4);
        const qv::ResultRow& row = window_->computedTable.Row(r + 1);
        const std::array<double, 4> values{row.T, row.Ef, row.n, row.p};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(pasted[r][c], grid->Cell(c, r + 1));
            bool ok = false;
            const double read = pinned.toDouble(pasted[r][c], &ok);
            QVERIFY2(ok, qPrintable(pasted[r][c]));
            // The value the cell shows: 15 significant digits.
            QCOMPARE(read, std::stod(qv::FormatCell(values[std::size_t(c)], ".")));
        }
    }
    if (locale == "de_DE") QCOMPARE(pasted[29][1], QString("0,964907118620781"));
    // The known rows of 10 K and 300 K for the default inputs, with the 15
    // significant digits that a cell shows, in the locale's separator.
    const auto local = [&](QString text) { return text.replace(u'.', pinned.decimalPoint()); };
    QCOMPARE(pasted[0], (QStringList{"10", local("1.14250662127515"), local("438.562722077683"), "0"}));
    QCOMPARE(pasted[29], (QStringList{"300", local("0.964907118620781"), local("9.90673968100313E15"),
                                      local("630.69585804079")}));
    // Typing into the grid still changes nothing.
    QTest::keyClicks(grid, "12");
    QCOMPARE(grid->Cell(0, 1), QString("10"));
}

void MainWindowExportTest::copyAllIsTheHeaderAndEveryRowWithText() {
    Run();
    Choose(OpenGridMenu(window_), "すべてコピー");
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
    QList<QStringList> pasted = PastedCells(QGuiApplication::clipboard()->text());
    QCOMPARE(pasted.size(), 101);
    QCOMPARE(pasted[0], kGridHeaders);
    QCOMPARE(pasted[30], (QStringList{"300", "0.964907118620781", "9.90673968100313E15", "630.69585804079"}));
    QCOMPARE(pasted[100][0], QString("1000"));

    window_->clearButton->click();
    Choose(OpenGridMenu(window_), "すべてコピー");
    QCOMPARE(QGuiApplication::clipboard()->text(), kGridHeaders.join(u'\t') + u'\n');
}

void MainWindowExportTest::csvIsTheLastRunReadBackExactly_data() {
    QTest::addColumn<bool>("extremes");
    QTest::newRow("default Run") << false;
    QTest::newRow("extreme values") << true;
}

// Values at the ends of the double range and with awkward shortest texts.
void MainWindowExportTest::csvIsTheLastRunReadBackExactly() {
    QFETCH(bool, extremes);
    Run();
    if (extremes) {
        constexpr double kMax = std::numeric_limits<double>::max();
        constexpr double kTiny = std::numeric_limits<double>::denorm_min();
        const std::array<double, 12> values{
            0.0,  -0.0,  kTiny, -kTiny, 3 * kTiny, std::numeric_limits<double>::min(),
            kMax, -kMax, 0.1,   1e23,   1.0 / 3,   std::nextafter(kMax, 0.0)};
        std::size_t next = 0;
        for (int k = 1; k <= qv::ResultTable::kRowCount; ++k) {
            qv::ResultRow& row = window_->computedTable.Row(k);
            for (double* field : {&row.T, &row.Ef, &row.n, &row.p}) *field = values[next++ % values.size()];
        }
    }
    // A loaded file changes nothing of what is written.
    auto box = qv::test::RecordNextMessageBox();  // the file's row at -10 K is refused
    NextFileDialog(DataFile("odd-temperatures.txt"));
    window_->openAction->trigger();
    QVERIFY(box->shown);
    QCOMPARE(window_->loadedTable.Row(1).T, 5.0);
    NextFileDialog(dir_->filePath("table"));
    Choose(OpenGridMenu(window_), "CSV 形式で書き出し...");
    QCOMPARE(Entries(), QStringList{"table.csv"});
    QCOMPARE(PythonReadBack(dir_->filePath("table.csv")), BitPatterns(window_->computedTable));
    QCOMPARE(FileStart(dir_->filePath("table.csv"), 23), QByteArray("T_K,Ef_eV,n_cm3,p_cm3\r\n"));
}

void MainWindowExportTest::csvThatCannotBeWrittenIsReported() {
    Run();
    const QString fileName = dir_->filePath("missing/table.csv");
    auto box = qv::test::RecordNextMessageBox();
    NextFileDialog(fileName);
    Choose(OpenGridMenu(window_), "CSV 形式で書き出し...");
    QVERIFY(box->shown);
    QCOMPARE(box->icon, QMessageBox::Critical);
    QVERIFY2(box->text.startsWith("ファイル ") && box->text.endsWith(" に書き込めません."),
             qPrintable(box->text));
    QCOMPARE(Entries(), QStringList());
}

// Before any Run there is no computed table: no dialog asks for a name, no
// file is written, and the message says why.
void MainWindowExportTest::csvBeforeAnyRunSaysThereIsNothingToWrite() {
    qv::test::FailIfModalShown<QFileDialog>();
    auto box = qv::test::RecordNextMessageBox();
    Choose(OpenGridMenu(window_), "CSV 形式で書き出し...");
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->text, QString("書き出す計算結果がありません (先に「実行！」で計算してください)"));
    QCOMPARE(Entries(), QStringList());
}

// A Run that stopped at 180 K (no Fermi level between the band edges for
// 3e19 cm^-3 donors) after a complete Run: the CSV holds the 17 rows of 10 K
// to 170 K that it computed, nothing of the earlier Run.
void MainWindowExportTest::csvOfARunThatStoppedHoldsItsRowsOnly() {
    Run();
    window_->donorDensityEdit->setText("3e19");
    auto box = qv::test::RecordNextMessageBox();
    Run();
    QVERIFY(box->shown);
    NextFileDialog(dir_->filePath("stopped"));
    Choose(OpenGridMenu(window_), "CSV 形式で書き出し...");
    QFile csv(dir_->filePath("stopped.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.size(), 1 + 17 + 1);
    QCOMPARE(lines.first(), QByteArray("T_K,Ef_eV,n_cm3,p_cm3\r"));
    QVERIFY(lines[17].startsWith("170,"));
    QVERIFY(lines.last().isEmpty());
}

void MainWindowExportTest::chartPictureTakesTheChosenType_data() {
    QTest::addColumn<bool>("run");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PNG") << true << "chart" << 0 << "chart.png" << QByteArray("\x89PNG");
    QTest::newRow("SVG") << true << "chart" << 1 << "chart.svg" << QByteArray("<?xml");
    QTest::newRow("PDF") << true << "chart" << 2 << "chart.pdf" << QByteArray("%PDF");
    QTest::newRow("extension typed") << true << "chart.svg" << 0 << "chart.svg" << QByteArray("<?xml");
    QTest::newRow("no points, PDF") << false << "empty" << 2 << "empty.pdf" << QByteArray("%PDF");
    QTest::newRow("no points, PNG") << false << "empty" << 0 << "empty.png" << QByteArray("\x89PNG");
}

void MainWindowExportTest::chartPictureTakesTheChosenType() {
    QFETCH(bool, run);
    QFETCH(QString, typed);
    QFETCH(int, fileType);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    if (run) Run();
    NextFileDialog(dir_->filePath(typed), fileType);
    NextSizeDialog();
    Choose(OpenChartMenu(window_, window_->electronChart), "画像として保存...");
    QCOMPARE(Entries(), QStringList{written});
    const QString file = dir_->filePath(written);
    QCOMPARE(FileStart(file, int(start.size())), start);
    if (written.endsWith(".png")) QCOMPARE(QImage(file).size(), QSize(1600, 1200));
    // The picture as other programs draw it, at half the size: the line
    // after a Run, none before.
    const QImage picture = written.endsWith(".png")
                               ? QImage(file).scaledToWidth(800, Qt::SmoothTransformation)
                           : written.endsWith(".svg") ? RsvgPicture(file, 100)
                                                      : qv::test::PdfPage(file, 100);
    QCOMPARE(picture.size(), QSize(800, 600));
    if (run)
        VerifyLineDrawn(picture, *window_->electronChart, qv::kDefaultImageSize, 0.9);
    else
        QCOMPARE(FindPixels(picture, IsLineRed, picture.rect()).count, 0);
}

void MainWindowExportTest::chartPictureAtTheScreenSize() {
    Run();
    NextFileDialog(dir_->filePath("screen.png"));
    NextSizeDialog(true);
    Choose(OpenChartMenu(window_, window_->fermiLevelChart), "画像として保存...");
    const QImage picture(dir_->filePath("screen.png"));
    QCOMPARE(picture.size(), QSize(401, 393));
    VerifyLineDrawn(picture, *window_->fermiLevelChart, qv::ScreenImageSize(*window_->fermiLevelChart), 0.9);
}

void MainWindowExportTest::svgShowsTheLineOnlyInThePlottingArea_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("view");
    // At 10 K p is 0, which a logarithmic axis cannot show: QCustomPlot puts
    // that point 200 pixels below the plotting area.
    QTest::newRow("holes") << 2 << "whole";
    QTest::newRow("electrons, wheel zoom") << 1 << "wheel";
    QTest::newRow("Fermi level, panned") << 0 << "pan";
    QTest::newRow("holes, zoomed to a rectangle") << 2 << "rectangle";
}

// The SVG as librsvg draws it and the PNG of the same chart, each at 1600 ×
// 1200 pixels: the line's red stays inside the frame around the plotting
// area (the frame's black lines cover where the line ends on them), and
// spans the same part of the picture, give or take the SVG's wider line
// (QCustomPlot draws a line of width 1 one pixel wide in a PNG picture at
// any resolution, and in a drawing as wide as on the screen: here 200/96
// pixels).
void MainWindowExportTest::svgShowsTheLineOnlyInThePlottingArea() {
    QFETCH(int, chart);
    QFETCH(QString, view);
    Run();
    QCustomPlot* plot = ChartsOf(window_)[std::size_t(chart)];
    window_->resultPages->setCurrentWidget(plot->parentWidget());
    plot->replot();
    const QRect area = plot->axisRect()->rect();
    qv::ChartZoom* zoom = window_->chartZooms[std::size_t(chart)];
    if (view == "wheel") {
        zoom->ZoomAt(area.center() + QPoint(30, -20), 0.3);
    } else if (view == "rectangle") {
        zoom->ZoomTo(QRectF(area.topLeft(), area.center()));
    } else if (view == "pan") {
        const QPoint from = area.center();
        const QPoint to = from + QPoint(area.width() / 3, -area.height() / 3);
        QTest::mousePress(plot, Qt::LeftButton, {}, from);
        QTest::mouseMove(plot, (from + to) / 2);
        QTest::mouseMove(plot, to);
        QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    }
    QCOMPARE(zoom->IsZoomed(), view != "whole");
    plot->replot();

    for (const char* name : {"chart.svg", "chart.png"}) {
        NextFileDialog(dir_->filePath(name));
        NextSizeDialog();
        Choose(OpenChartMenu(window_, plot), "画像として保存...");
    }
    const QImage png(dir_->filePath("chart.png"));
    const QImage svg = RsvgPicture(dir_->filePath("chart.svg"), qv::kDefaultImageSize.dpi);
    QCOMPARE(png.size(), QSize(1600, 1200));
    QCOMPARE(svg.size(), QSize(1600, 1200));

    const QRectF frame = PlotFrame(*plot, qv::kDefaultImageSize);
    // The frame is where the PNG draws its lines.
    const QPointF middle = frame.center();
    for (const QPointF& edge : {QPointF(frame.left(), middle.y()), QPointF(frame.right(), middle.y()),
                                QPointF(middle.x(), frame.top()), QPointF(middle.x(), frame.bottom())})
        QVERIFY2(IsDark(png.pixelColor(edge.toPoint())),
                 qPrintable(QString("%1, %2").arg(edge.x()).arg(edge.y())));

    const QRect allowed = frame.toRect().adjusted(-1, -1, 1, 1);  // the frame in whole pixels
    const FoundPixels inPng = FindPixels(png, IsLineRed, allowed);
    const FoundPixels inSvg = FindPixels(svg, IsLineRed, allowed);
    QVERIFY(!inPng.outside);
    if (inSvg.outside)
        QFAIL(qPrintable(QString("a red pixel at %1, %2 outside %3, %4 - %5, %6")
                             .arg(inSvg.outside->x())
                             .arg(inSvg.outside->y())
                             .arg(allowed.left())
                             .arg(allowed.top())
                             .arg(allowed.right())
                             .arg(allowed.bottom())));
    // The same line: it spans the same part of both pictures.
    QVERIFY(inPng.bounds.width() > 100 || inPng.bounds.height() > 100);
    for (auto [s, p] : {std::pair{inSvg.bounds.left(), inPng.bounds.left()},
                        std::pair{inSvg.bounds.right(), inPng.bounds.right()},
                        std::pair{inSvg.bounds.top(), inPng.bounds.top()},
                        std::pair{inSvg.bounds.bottom(), inPng.bounds.bottom()}})
        QVERIFY2(std::abs(s - p) <= 3, qPrintable(QString("SVG %1, PNG %2").arg(s).arg(p)));
}

void MainWindowExportTest::chartPictureErrorsLeaveNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sizeAsked");
    QTest::addColumn<QString>("ending");
    QTest::newRow("unknown extension")
        << "chart.bmp" << false
        << " の拡張子では画像を保存できません (.png、.svg、.pdf のどれかにしてください)";
    QTest::newRow("missing folder") << "missing/chart.png" << true << " に書き込めません.";
}

void MainWindowExportTest::chartPictureErrorsLeaveNothing() {
    QFETCH(QString, name);
    QFETCH(bool, sizeAsked);
    QFETCH(QString, ending);
    Run();
    if (sizeAsked)
        NextSizeDialog();
    else
        qv::test::FailIfModalShown<qv::ImageSizeDialog>();
    auto box = qv::test::RecordNextMessageBox();
    NextFileDialog(dir_->filePath(name));
    Choose(OpenChartMenu(window_, window_->holeChart), "画像として保存...");
    QVERIFY(box->shown);
    QVERIFY2(box->text.startsWith("ファイル ") && box->text.endsWith(ending), qPrintable(box->text));
    QCOMPARE(Entries(), QStringList());
}

void MainWindowExportTest::copyImagePutsAPngOnTheClipboard() {
    Run();
    Choose(OpenChartMenu(window_, window_->holeChart), "画像をコピー");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat("image/png"));
    const QImage picture = QImage::fromData(data->data("image/png"), "PNG");
    QCOMPARE(picture.size(), QSize(1600, 1200));
    // p is drawn from 1000 K (x = 1) to 20 K (x = 50): at 10 K it is 0,
    // which the logarithmic axis cannot show.
    VerifyLineDrawn(picture, *window_->holeChart, qv::kDefaultImageSize, 0.45);
}

QV_QTEST_CLASS(MainWindowExportTest)
#include "MainWindowExportTest.moc"
