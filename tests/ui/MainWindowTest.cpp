// The main window as first shown: controls, texts, fonts, charts, grid,
// menu, keyboard.

#include "ui/MainWindow.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include "platform/qt/Fonts.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/FixedTexts.h"
#include "tests/ui/WindowFixture.h"

using qv::MainWindow;

// Qt Test runs each private slot as a test, with init before and cleanup after every one; each
// slot ending in _data fills a table, and its partner runs once per row, reading that row with
// QFETCH.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeAndSize();
    void windowPlace_data();
    void windowPlace();
    void controlGeometry_data();
    void controlGeometry();
    void labelTexts_data();
    void labelTexts();
    void fieldsHoldDefaultsAndDonorLevelEditIsFocusedWithTextSelected();
    void buttonsProgressBarAndFonts();
    void pagesAndTheirOrder();
    void chartsAreConfigured_data();
    void chartsAreConfigured();
    void fermiLevelChartKeepsItsBottomAxisWhileOthersFollowData();
    void gridShowsHeaderAndEmptyRows();
    void gridIsMadeAfterTheFirstPaintOrWhenItsPageShows_data();
    void gridIsMadeAfterTheFirstPaintOrWhenItsPageShows();
    void gridIgnoresTyping();
    void menuCaptionsWithoutShortcuts();
    void tabOrder_data();
    void tabOrder();
    void enterInAFieldAndEscPressNothing();
    void enterOrSpacePressesTheFocusedButton();
    void smallWindowScrollsInsteadOfMovingControls();
    void dialogsAddTheDefaultExtension();
    void exitClosesTheWindow();

private:
    // Set by init to a newly shown main window and cleared again by cleanup, so every test starts
    // from the window as first shown.
    MainWindow* window_ = nullptr;
};

// The C locale fixes how numbers are written and read, so texts such as "1e16" and tick labels
// compare the same on any machine; the window fonts are set up once for the whole class.
void MainWindowTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
}

// ShowNewMainWindow fails the test if the window cannot be made and shown; the Active argument
// asks for it as the active window, which the focus checks below rely on.
void MainWindowTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_, qv::test::Shown::Active)); }

// After the window is deleted, the global qv::theMainWindow must be null again, so a later test
// never reaches a deleted window through it.
void MainWindowTest::cleanup() {
    qv::test::DeleteMainWindow(window_);
    QCOMPARE(qv::theMainWindow, nullptr);
}

void MainWindowTest::placeAndSize() {
    // The test screen (800 x 800) is too narrow for the window, 734 pixels
    // wide, at 239,129: it moves left until it ends at the screen's edge.
    const QRect available = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    QCOMPARE(available, QRect(0, 0, 800, 800));
    QCOMPARE(frame.topLeft(), QPoint(66, 129));
    // The window's place must be the one WindowPlace computes for its frame size, so the rows of
    // windowPlace also cover the real window.
    QCOMPARE(frame.topLeft(), qv::WindowPlace(frame.size(), available));
    QVERIFY(available.contains(frame));
    QCOMPARE(window_->windowTitle(), QString("Quorvane"));
    // 721 x 465 is where the farthest controls end: resultPages reaches 296 + 425 = 721 across and
    // 8 + 457 = 465 down, and progressPanel ends at 432 + 33 = 465.
    QCOMPARE(window_->clientArea->size(), QSize(721, 465));
    // The client area below the menu bar holds every control.
    QVERIFY(window_->scrollArea->viewport()->width() >= 721);
    QVERIFY(window_->scrollArea->viewport()->height() >= 465);
    QVERIFY(!window_->scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(!window_->scrollArea->verticalScrollBar()->isVisible());
}

// Each row gives a frame size, the screen's available area and the top-left corner expected from
// WindowPlace.
void MainWindowTest::windowPlace_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // clang-format off
    QTest::newRow("fits at its place") << QSize(738, 520) << QRect(0, 0, 1600, 1000) << QPoint(239, 129);
    // 239 + 738 = 977 and 129 + 520 = 649, so the frame ends exactly on the area's right and
    // bottom edges and keeps its place.
    QTest::newRow("fits to the pixel") << QSize(738, 520) << QRect(0, 0, 977, 649) << QPoint(239, 129);
    // One pixel less across moves the frame one pixel left, to 976 - 738 = 238, while y stays at
    // 129.
    QTest::newRow("one pixel too narrow") << QSize(738, 520) << QRect(0, 0, 976, 649) << QPoint(238, 129);
    QTest::newRow("one pixel too low") << QSize(738, 520) << QRect(0, 0, 977, 648) << QPoint(239, 128);
    // 800 - 730 = 70 and 500 - 495 = 5: in both directions the frame moves back until it ends at
    // the area's far edge.
    QTest::newRow("twice the size on 1600 x 1000") << QSize(730, 495) << QRect(0, 0, 800, 500) << QPoint(70, 5);
    // The area starts at y = 150, below 129, so the frame's top moves down to the area's top.
    QTest::newRow("panel at the top") << QSize(738, 520) << QRect(0, 150, 1600, 850) << QPoint(239, 150);
    QTest::newRow("panel at the left") << QSize(738, 520) << QRect(300, 0, 1300, 1000) << QPoint(300, 129);
    // The area ends at 100 + 800 = 900 across, so x = 900 - 738 = 162; y = 129 lies above the
    // area's top at 200, so y becomes 200.
    QTest::newRow("area right of the origin") << QSize(738, 520) << QRect(100, 200, 800, 600) << QPoint(162, 200);
    // The area's right edge is at x = 0, so the frame ends there at x = -738: negative coordinates
    // are kept as they are.
    QTest::newRow("screen left of the primary") << QSize(738, 520) << QRect(-1280, 0, 1280, 1024)
                                                << QPoint(-738, 129);
    // A frame 520 high in an area 400 high cannot fit, and its top goes to the area's top, y = 0.
    QTest::newRow("taller than the area") << QSize(738, 520) << QRect(0, 0, 1600, 400) << QPoint(239, 0);
    // Too wide and too tall, the frame goes to the area's top-left corner, 10,20.
    QTest::newRow("wider and taller") << QSize(738, 520) << QRect(10, 20, 640, 480) << QPoint(10, 20);
    // clang-format on
}

void MainWindowTest::windowPlace() {
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(qv::WindowPlace(frame, available), place);
}

void MainWindowTest::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    // The row's name is also the object name looked up with findChild, so each row name must match
    // a control's objectName.
    const auto row = [](const char* name, const char* parent, int x, int y, int w, int h) {
        QTest::newRow(name) << QString(name) << QString(parent) << QRect(x, y, w, h);
    };
    row("progressPanel", "clientArea", 0, 432, 281, 33);
    row("inputGroup", "clientArea", 0, 8, 289, 225);
    row("runButton", "clientArea", 8, 248, 265, 89);
    row("resultPages", "clientArea", 296, 8, 425, 457);
    row("progressBar", "clientArea", 8, 440, 265, 16);
    row("clearButton", "clientArea", 8, 344, 265, 41);
    row("donorLevelEdit", "inputGroup", 112, 40, 121, 20);
    row("donorDensityEdit", "inputGroup", 112, 88, 121, 20);
    row("acceptorLevelEdit", "inputGroup", 112, 136, 121, 20);
    row("acceptorDensityEdit", "inputGroup", 112, 192, 121, 20);
    row("fermiLevelChart", "fermiLevelPage", 8, 16, 401, 393);
    row("electronChart", "electronPage", 8, 16, 400, 393);
    row("holeChart", "holePage", 0, 16, 400, 393);
    row("resultGrid", "dataPage", 8, 16, 401, 401);
}

void MainWindowTest::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    // The grid is made only when first needed (see
    // gridIsMadeAfterTheFirstPaintOrWhenItsPageShows); calling ResultGrid makes sure the
    // resultGrid row finds it.
    window_->ResultGrid();
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // geometry() is relative to the parent checked on the line before, so each rect is in its
    // parent's coordinates.
    QCOMPARE(control->geometry(), rect);
}

void MainWindowTest::labelTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, int x, int y, const char* text) {
        QTest::newRow(name) << QString(name) << QPoint(x, y) << QString::fromUtf8(text);
    };
    row("donorLevelHeading", 8, 24, "ドナー準位");
    row("donorLevelPrompt", 16, 48, "△Ed1 = Ec-Ed1 =");
    row("donorLevelUnit", 240, 48, "[meV]");
    row("donorDensityHeading", 8, 80, "ドナー密度");
    row("donorDensityPrompt", 72, 96, "Ｎd1\u3000=");
    row("donorDensityUnit", 240, 96, "[cm^-3]");
    row("acceptorLevelHeading", 8, 120, "アクセプタ準位");
    row("acceptorLevelPrompt", 16, 144, "△Ea1 = Ea1-Ev =");
    row("acceptorLevelUnit", 240, 144, "[meV]");
    row("acceptorDensityHeading", 8, 176, "アクセプタ密度");
    row("acceptorDensityPrompt", 80, 200, "Na1 =");
    row("acceptorDensityUnit", 240, 200, "[cm^-3]");
}

void MainWindowTest::labelTexts() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    auto* label = window_->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), window_->inputGroup);
    QCOMPARE(label->text(), text);
    // pos() is relative to inputGroup, the parent checked above.
    QCOMPARE(label->pos(), place);
    // Sized to its text.
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::fieldsHoldDefaultsAndDonorLevelEditIsFocusedWithTextSelected() {
    QCOMPARE(window_->donorLevelEdit->text(), QString("39"));
    QCOMPARE(window_->donorDensityEdit->text(), QString("1e16"));
    QCOMPARE(window_->acceptorLevelEdit->text(), QString("45"));
    QCOMPARE(window_->acceptorDensityEdit->text(), QString("1e10"));
    // The focus checks rely on init showing the window as the active one.
    QCOMPARE(QApplication::focusWidget(), window_->donorLevelEdit);
    QCOMPARE(window_->donorLevelEdit->selectedText(), QString("39"));
    QCOMPARE(window_->inputGroup->title(), QString("入力値"));
}

void MainWindowTest::buttonsProgressBarAndFonts() {
    QCOMPARE(window_->runButton->text(), QString("実行！"));
    QCOMPARE(window_->clearButton->text(), QString("クリア"));
    // With neither button set as the default, Enter in a field presses nothing
    // (enterInAFieldAndEscPressNothing).
    for (QPushButton* button : {window_->runButton, window_->clearButton}) QVERIFY(!button->isDefault());
    // QFontInfo reports the font actually matched, not the one requested, so these sizes are
    // pixels as drawn.
    QCOMPARE(QFontInfo(window_->runButton->font()).pixelSize(), 67);
    QVERIFY(!window_->runButton->font().bold());
    QCOMPARE(QFontInfo(window_->clearButton->font()).pixelSize(), 16);
    QVERIFY(window_->clearButton->font().bold());
    QCOMPARE(window_->font().family(), qv::GothicFace());
    QCOMPARE(QFontInfo(window_->donorLevelEdit->font()).pixelSize(), 11);  // the stand-in's size
    QCOMPARE(QFontInfo(window_->donorLevelEdit->font()).family(), QString("IPAPGothic"));
    // The window's own texts take no fallback fonts; what a user types does.
    QVERIFY(window_->font().styleStrategy() & QFont::NoFontMerging);
    QVERIFY(!(window_->donorLevelEdit->font().styleStrategy() & QFont::NoFontMerging));
    // ResultGrid makes the grid, so that its header texts are among the characters checked next.
    window_->ResultGrid();  // its header row too
    int checked = 0;
    // An empty list means no character of any control's text was reported missing from that
    // control's face; checked is set to how many were looked at.
    QCOMPARE(qv::test::CharactersMissingFromTheirFace(*window_, checked), QStringList());
    QVERIFY(checked > 150);  // every control counted, none skipped

    QCOMPARE(window_->progressBar->minimum(), 0);
    QCOMPARE(window_->progressBar->maximum(), 1000);
    QCOMPARE(window_->progressBar->value(), 0);
    QCOMPARE(window_->progressBar->orientation(), Qt::Horizontal);
    QVERIFY(!window_->progressBar->isTextVisible());
    // The bar lies over the panel, which shows as a raised frame around it.
    QVERIFY(window_->clientArea->children().indexOf(window_->progressBar) >
            window_->clientArea->children().indexOf(window_->progressPanel));
    QCOMPARE(window_->progressPanel->frameShadow(), QFrame::Raised);
}

void MainWindowTest::pagesAndTheirOrder() {
    const QStringList tabs{"フェルミ準位", "電子濃度", "正孔濃度", "データ"};
    QCOMPARE(window_->resultPages->count(), 4);
    // Tab texts are compared by index, so this also fixes the order of the four pages.
    for (int i = 0; i < 4; ++i) QCOMPARE(window_->resultPages->tabText(i), tabs[i]);
    QCOMPARE(window_->resultPages->currentWidget(), window_->fermiLevelPage);
    QCOMPARE(window_->resultPages->tabPosition(), QTabWidget::North);
}

void MainWindowTest::chartsAreConfigured_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("bottomTitle");
    QTest::addColumn<QString>("leftTitle");
    QTest::addColumn<bool>("logarithmic");
    // Titles are compared exactly: the trailing newline in this title and the extra space in the
    // hole chart's bottom title are part of the expected texts.
    QTest::newRow("fermiLevelChart") << 0 << "フェルミ準位の温度依存性\n"
                                     << "温度\u3000[1000/K]"
                                     << "フェルミ準位\u3000Ｅｆ（Ｔ） [eV]" << false;
    QTest::newRow("electronChart") << 1 << "電子濃度の温度依存性"
                                   << "温度\u3000[1000/K]"
                                   << "電子濃度\u3000n(T)  [cm^-3]" << true;
    QTest::newRow("holeChart") << 2 << "正孔濃度の温度依存性"
                               << "温度\u3000 [1000/K]"
                               << "正孔濃度\u3000ｐ（Ｔ）  [cm^-3]" << true;
}

void MainWindowTest::chartsAreConfigured() {
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, bottomTitle);
    QFETCH(QString, leftTitle);
    QFETCH(bool, logarithmic);
    // ChartsOf gives the three charts in page order, so index 0, 1, 2 picks the same chart as its
    // series in the array below.
    const std::array<QCustomPlot*, 3> charts = qv::test::ChartsOf(window_);
    const std::array<qv::LineSeries*, 3> series{window_->fermiLevelSeries, window_->electronSeries,
                                                window_->holeSeries};
    QCustomPlot* chart = charts[index];

    // The title is the element in row 0, column 0 of the plot layout, that is above the axis rect.
    auto* titleElement = qobject_cast<QCPTextElement*>(chart->plotLayout()->element(0, 0));
    QVERIFY(titleElement);
    QCOMPARE(titleElement->text(), title);
    QCOMPARE(titleElement->textColor(), QColor(Qt::blue));
    QCOMPARE(QFontInfo(titleElement->font()).family(), QString("IPAPMincho"));

    QCOMPARE(chart->xAxis->label(), bottomTitle);
    QCOMPARE(chart->yAxis->label(), leftTitle);
    for (QCPAxis* axis : {chart->xAxis, chart->yAxis}) {
        QCOMPARE(axis->labelFont().family(), qv::MinchoFace());
        QCOMPARE(QFontInfo(axis->tickLabelFont()).pixelSize(), 12);
        QCOMPARE(axis->tickLabelColor(), QColor(Qt::black));
        QCOMPARE(axis->numberFormat(), QString("g"));
    }
    QCOMPARE(chart->yAxis->scaleType(), logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    QCOMPARE(chart->xAxis->scaleType(), QCPAxis::stLinear);
    QVERIFY(!chart->legend->visible());
    QCOMPARE(chart->graphCount(), 1);
    // Each chart's single graph must be the one its LineSeries writes to, and the series starts
    // out empty.
    QCOMPARE(series[index]->Graph(), chart->graph(0));
    QCOMPARE(series[index]->Count(), 0);
    QCOMPARE(chart->focusPolicy(), Qt::NoFocus);
}

// Three points with x from 1 to 200 and y from 1e3 to 1e16 go into every series; after a replot
// only the Fermi level chart's bottom axis stays at 0 to 100.
void MainWindowTest::fermiLevelChartKeepsItsBottomAxisWhileOthersFollowData() {
    QCOMPARE(window_->fermiLevelChart->xAxis->range(), QCPRange(0, 100));
    for (qv::LineSeries* s : {window_->fermiLevelSeries, window_->electronSeries, window_->holeSeries}) {
        s->AddXY(1.0, 1e3);
        s->AddXY(50.0, 1e15);
        s->AddXY(200.0, 1e16);
    }
    for (QCustomPlot* chart : {window_->fermiLevelChart, window_->electronChart, window_->holeChart})
        chart->replot();
    // x = 200 lies outside 0 to 100 and the range still does not grow, while the electron chart's
    // bottom axis spans the data exactly, 1 to 200.
    QCOMPARE(window_->fermiLevelChart->xAxis->range(), QCPRange(0, 100));
    QCOMPARE(window_->fermiLevelChart->yAxis->range(), QCPRange(1e3, 1e16));
    QCOMPARE(window_->electronChart->xAxis->range(), QCPRange(1, 200));
    QCOMPARE(window_->holeChart->yAxis->range(), QCPRange(1e3, 1e16));

    // The labels are written with our patterns.
    QVector<double> ticks;
    QVector<QString> labels;
    // Ticks for 0 to 100 with format 'g' and precision 6; the labels must include a plain "100".
    window_->fermiLevelChart->xAxis->ticker()->generate(QCPRange(0, 100), QLocale(), 'g', 6, ticks, nullptr,
                                                        &labels);
    QVERIFY(labels.contains("100"));
    window_->electronChart->yAxis->ticker()->generate(QCPRange(1e3, 1e5), QLocale(), 'g', 6, ticks, nullptr,
                                                      &labels);
    // On the logarithmic axis each power of ten is labelled as "1e+N", so 1e3 to 1e5 gives exactly
    // three labels.
    QCOMPARE(labels, (QVector<QString>{"1e+3", "1e+4", "1e+5"}));
}

void MainWindowTest::gridIsMadeAfterTheFirstPaintOrWhenItsPageShows_data() {
    QTest::addColumn<bool>("byPaint");
    QTest::newRow("after the first paint") << true;
    QTest::newRow("when its page is chosen") << false;
}

// A window of its own, not the one from init, so the grid can be seen to be missing before the
// window is ever shown.
void MainWindowTest::gridIsMadeAfterTheFirstPaintOrWhenItsPageShows() {
    QFETCH(bool, byPaint);
    MainWindow window;
    QVERIFY(!window.findChild<qv::StringGrid*>());
    if (byPaint) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QTRY_VERIFY waits for the event loop, as the grid comes after the first paint rather
        // than within show().
        QTRY_VERIFY(window.findChild<qv::StringGrid*>());
    } else {
        window.resultPages->setCurrentWidget(window.dataPage);
        // Choosing the data page makes the grid at once, so no waiting is needed.
        QVERIFY(window.findChild<qv::StringGrid*>());
    }
    qv::StringGrid* grid = window.findChild<qv::StringGrid*>();
    QCOMPARE(window.ResultGrid(), grid);
    QCOMPARE(grid->parentWidget(), window.dataPage);
    QCOMPARE(grid->Cell(1, 0), QString("フェルミ準位 Ef(T) [eV]"));
    // Whichever way the grid was made, later calls and page changes reuse it: only one StringGrid
    // exists.
    QCOMPARE(window.findChildren<qv::StringGrid*>().size(), 1);
    window.resultPages->setCurrentWidget(window.dataPage);
    QVERIFY(grid->isVisibleTo(&window));
}

void MainWindowTest::gridShowsHeaderAndEmptyRows() {
    qv::StringGrid* grid = window_->ResultGrid();
    QCOMPARE(grid->ColCount(), 4);
    // 101 rows: the header row plus rows 1 to 100, which stay empty until a Run.
    QCOMPARE(grid->RowCountWithHeader(), 101);
    const std::array<int, 4> widths{60, 125, 129, 129};
    for (int col = 0; col < 4; ++col) QCOMPARE(grid->columnWidth(col), widths[col]);
    QCOMPARE(grid->DefaultRowHeight(), 24);
    // Row 99, far from the header, also has the default height.
    QCOMPARE(grid->rowHeight(99), 24);
    for (int col = 0; col < 4; ++col) {
        // Cell takes the column first and the row second; row 0 holds the header.
        QCOMPARE(grid->Cell(col, 0), qv::test::kGridHeaders[col]);
        for (int row = 1; row <= 100; ++row) QCOMPARE(grid->Cell(col, row), QString());
    }
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!grid->tabKeyNavigation());
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

void MainWindowTest::gridIgnoresTyping() {
    window_->resultPages->setCurrentWidget(window_->dataPage);
    window_->ResultGrid()->setFocus();
    // Typed digits and Return must neither write to the first data row nor open a line editor in
    // the grid.
    window_->ResultGrid()->setCurrentCell(0, 0);
    QTest::keyClicks(window_->ResultGrid(), "12");
    QTest::keyClick(window_->ResultGrid(), Qt::Key_Return);
    QCOMPARE(window_->ResultGrid()->Cell(0, 1), QString());
    QVERIFY(!window_->ResultGrid()->findChild<QLineEdit*>());
}

void MainWindowTest::menuCaptionsWithoutShortcuts() {
    const QList<QAction*> bar = window_->mainMenuBar->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QString("ファイル(&F)"));
    QCOMPARE(bar[1]->text(), QString("ヘルプ(&H)"));
    const QList<QAction*> file = window_->fileMenu->actions();
    // The File menu holds exactly these three actions in this order.
    QCOMPARE(file, (QList<QAction*>{window_->saveAsAction, window_->openAction, window_->exitAction}));
    QCOMPARE(window_->saveAsAction->text(), QString("名前を付けて保存 (&A)"));
    QCOMPARE(window_->openAction->text(), QString("開く (&O)"));
    QCOMPARE(window_->exitAction->text(), QString("終了(&X)"));
    // About stays the first item, with its text and key; the guide follows.
    QCOMPARE(window_->helpMenu->actions(), (QList<QAction*>{window_->aboutAction, window_->guideAction}));
    QCOMPARE(window_->aboutAction->text(), QString("バージョン情報(&A)"));
    QCOMPARE(window_->guideAction->text(), QString("使い方(&U)"));
    // None of the five actions has a keyboard shortcut; they are reached only through their (&x)
    // access keys.
    for (QAction* action : {window_->saveAsAction, window_->openAction, window_->exitAction,
                            window_->aboutAction, window_->guideAction})
        QVERIFY(action->shortcuts().isEmpty());
}

void MainWindowTest::tabOrder_data() {
    QTest::addColumn<bool>("gridPage");
    QTest::newRow("first page showing") << false;
    QTest::newRow("grid page showing") << true;
}

void MainWindowTest::tabOrder() {
    QFETCH(bool, gridPage);
    // The grid takes part in the tab chain only while its page shows, so the expected order
    // differs between the two rows.
    if (gridPage) window_->resultPages->setCurrentWidget(window_->dataPage);
    window_->donorLevelEdit->setFocus(Qt::TabFocusReason);
    QList<QWidget*> expected{window_->donorDensityEdit, window_->acceptorLevelEdit,
                             window_->acceptorDensityEdit, window_->runButton,
                             window_->resultPages->tabBar()};
    if (gridPage) expected << window_->ResultGrid();
    // The chain wraps from clearButton back to donorLevelEdit, so one full round is checked.
    expected << window_->clearButton << window_->donorLevelEdit;

    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        // A field reached by Tab has its whole text selected.
        if (auto* field = qobject_cast<QLineEdit*>(next)) QCOMPARE(field->selectedText(), field->text());
    }
}

// Return, Enter and Escape in a field, and Escape on the tab bar, click neither button and leave
// the window open.
void MainWindowTest::enterInAFieldAndEscPressNothing() {
    QSignalSpy run(window_->runButton, &QPushButton::clicked);
    QSignalSpy clear(window_->clearButton, &QPushButton::clicked);
    QTest::keyClick(window_->donorDensityEdit, Qt::Key_Return);
    QTest::keyClick(window_->donorDensityEdit, Qt::Key_Enter);
    QTest::keyClick(window_->donorDensityEdit, Qt::Key_Escape);
    QTest::keyClick(window_->resultPages->tabBar(), Qt::Key_Escape);
    QCOMPARE(run.count(), 0);
    QCOMPARE(clear.count(), 0);
    QVERIFY(window_->isVisible());
}

// On a button that has focus, Return and Space each click it, so clearButton counts 2 clicks and
// runButton none.
void MainWindowTest::enterOrSpacePressesTheFocusedButton() {
    QSignalSpy run(window_->runButton, &QPushButton::clicked);
    QSignalSpy clear(window_->clearButton, &QPushButton::clicked);
    window_->clearButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window_->clearButton, Qt::Key_Return);
    QTest::keyClick(window_->clearButton, Qt::Key_Space);
    QCOMPARE(clear.count(), 2);
    QCOMPARE(run.count(), 0);
}

// Shrunk to 400 x 300, the scroll area shows both scroll bars while the client area and its
// controls keep their size and place.
void MainWindowTest::smallWindowScrollsInsteadOfMovingControls() {
    window_->resize(400, 300);
    // QTRY_VERIFY waits for the resize to be processed before the scroll bars are checked.
    QTRY_VERIFY(window_->scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(window_->scrollArea->verticalScrollBar()->isVisible());
    QCOMPARE(window_->clientArea->size(), QSize(721, 465));
    QCOMPARE(window_->runButton->geometry(), QRect(8, 248, 265, 89));
    QCOMPARE(window_->resultPages->geometry(), QRect(296, 8, 425, 457));
}

void MainWindowTest::dialogsAddTheDefaultExtension() {
    QTemporaryDir dir;
    for (qv::FileDialog* dialog : {&window_->saveDialog, &window_->openDialog}) {
        // AcceptNextFileDialog answers the next dialog with a name typed without an extension;
        // Execute must give it back with ".txt" added.
        qv::test::AcceptNextFileDialog(dir.filePath("result"));
        QCOMPARE(dialog->Execute(), std::optional<QString>(dir.filePath("result.txt")));
    }
}

void MainWindowTest::exitClosesTheWindow() {
    // That the program then ends is tested with the event loop running.
    window_->exitAction->trigger();
    QVERIFY(!window_->isVisible());
    QVERIFY(window_->testAttribute(Qt::WA_QuitOnClose));
}

QV_QTEST_CLASS(MainWindowTest)
#include "MainWindowTest.moc"
