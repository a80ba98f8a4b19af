// The guide that Help > 使い方 opens: the Help menu's keys, the window (made
// at its first use, not modal, closed like a dialog, readable in the
// window's face, scrollable), and its text against what it describes: the
// context menus' items, the CSV writer's header and the command-line
// program's options.

#include "ui/GuideWindow.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/qt/Fonts.h"
#include "resultfile/CsvFile.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/Process.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/ChartMenus.h"
#include "tests/ui/FixedTexts.h"
#include "tests/ui/WindowFixture.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"

using qv::GuideWindow;
using qv::MainWindow;

namespace {

// A point of the widget's window handle, for clicks as the window system
// sends them.
QPoint InWindow(const QWidget* widget) { return widget->mapTo(widget->window(), widget->rect().center()); }

}  // namespace

class GuideWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpMenuKeysChooseTheirItem_data();
    void helpMenuKeysChooseTheirItem();
    void madeAtFirstUseAndNotModal();
    void closesBy_data();
    void closesBy();
    void firstShowingOnTheMainWindowThenWhereItWasLeft();
    void readableInTheWindowsFaceAndScrollable();
    void namesTheMenuItemsAsTheMenusDo_data();
    void namesTheMenuItemsAsTheMenusDo();
    void namesTheCopyKeyAsTheGridTakesIt();
    void namesTheCsvHeaderAsTheWriterWritesIt();
    void exampleCommandLinesRun_data();
    void exampleCommandLinesRun();

private:
    GuideWindow* ShowGuide();
    QString GuideText();
    QStringList Terms();

    MainWindow* window_ = nullptr;
    qv::AboutBox* about_ = nullptr;
};

void GuideWindowTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
}

void GuideWindowTest::init() {
    // Help > About shows the box that the program makes after the first paint.
    about_ = new qv::AboutBox;
    qv::theAboutBox = about_;
    QVERIFY(qv::test::ShowNewMainWindow(window_, qv::test::Shown::Active));
}

void GuideWindowTest::cleanup() {
    qv::test::DeleteMainWindow(window_);
    delete about_;
    about_ = nullptr;
}

GuideWindow* GuideWindowTest::ShowGuide() {
    window_->guideAction->trigger();
    return window_->findChild<GuideWindow*>();
}

QString GuideWindowTest::GuideText() { return window_->Guide().guideText->toPlainText(); }

// The bold texts of the guide's paragraphs, which are the terms that the
// text after them explains (headings left out).
QStringList GuideWindowTest::Terms() {
    QStringList terms;
    const QTextDocument& document = *window_->Guide().guideText->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (block.blockFormat().headingLevel() == 0 &&
                piece.fragment().charFormat().fontWeight() >= QFont::Bold)
                terms << piece.fragment().text();
    return terms;
}

void GuideWindowTest::helpMenuKeysChooseTheirItem_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opensAbout");
    QTest::newRow("A: About, as before") << int(Qt::Key_A) << true;
    QTest::newRow("Enter: the first item, About, as before") << int(Qt::Key_Return) << true;
    QTest::newRow("U: the guide") << int(Qt::Key_U) << false;
}

void GuideWindowTest::helpMenuKeysChooseTheirItem() {
    QFETCH(int, key);
    QFETCH(bool, opensAbout);
    bool aboutShown = false;
    if (opensAbout)
        qv::test::WhenModalShown<qv::AboutBox>([&](qv::AboutBox* box) {
            aboutShown = true;
            box->okButton->click();
        });
    else
        qv::test::FailIfModalShown<qv::AboutBox>();
    // Alt+H as the window system sends it, then the key to the open menu.
    QTest::keyClick(window_->windowHandle(), Qt::Key_H, Qt::AltModifier);
    QVERIFY(window_->helpMenu->isVisible());
    QTest::keyClick(window_->helpMenu, Qt::Key(key));
    QVERIFY(!window_->helpMenu->isVisible());
    QCOMPARE(aboutShown, opensAbout);
    const auto* guide = window_->findChild<GuideWindow*>();
    QCOMPARE(guide != nullptr, !opensAbout);
    if (guide) QVERIFY(guide->isVisible());
}

void GuideWindowTest::madeAtFirstUseAndNotModal() {
    // Not with the window, nor once it has painted (the grid is made then).
    QTRY_VERIFY(window_->findChild<qv::StringGrid*>());
    QVERIFY(!window_->findChild<GuideWindow*>());

    GuideWindow* guide = ShowGuide();
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QVERIFY(guide->isWindow());
    QCOMPARE(guide->parentWidget(), window_);
    QCOMPARE(guide->windowTitle(), QString("使い方"));
    QVERIFY(!guide->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_VERIFY(guide->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), guide->guideText);

    // The main window takes clicks meanwhile, as the window system sends them.
    QSignalSpy clear(window_->clearButton, &QPushButton::clicked);
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, InWindow(window_->clearButton));
    QCOMPARE(clear.count(), 1);

    // Chosen again, the same window comes to the front.
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
    QCOMPARE(ShowGuide(), guide);
    QCOMPARE(window_->findChildren<GuideWindow*>().size(), 1);
    QTRY_VERIFY(guide->isActiveWindow());
}

void GuideWindowTest::closesBy_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Esc in the text") << 0;
    QTest::newRow("Esc on the button") << 1;
    QTest::newRow("閉じる clicked") << 2;
    QTest::newRow("Enter in the text") << 3;
    QTest::newRow("close box") << 4;
}

void GuideWindowTest::closesBy() {
    QFETCH(int, how);
    GuideWindow* guide = ShowGuide();
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->closeButton->text(), QString("閉じる"));
    switch (how) {
    case 0: QTest::keyClick(guide->guideText, Qt::Key_Escape); break;
    case 1:
        guide->closeButton->setFocus();
        QTest::keyClick(guide->closeButton, Qt::Key_Escape);
        break;
    case 2: QTest::mouseClick(guide->closeButton, Qt::LeftButton); break;
    case 3: QTest::keyClick(guide->guideText, Qt::Key_Return); break;
    default: guide->close();
    }
    QVERIFY(guide->isHidden());
    // It lives on for the next showing, which gives the text the keyboard.
    QCOMPARE(ShowGuide(), guide);
    QVERIFY(guide->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), guide->guideText);
}

void GuideWindowTest::firstShowingOnTheMainWindowThenWhereItWasLeft() {
    GuideWindow* guide = ShowGuide();
    const QPoint offCentre = guide->frameGeometry().center() - window_->frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    // The user drags it away: the window system moves it, not the program.
    guide->windowHandle()->setFramePosition(QPoint(30, 40));
    QTRY_COMPARE(guide->pos(), QPoint(30, 40));
    guide->closeButton->click();
    for (int showing = 0; showing < 2; ++showing) {
        ShowGuide();
        QCOMPARE(guide->pos(), QPoint(30, 40));
        guide->closeButton->click();
    }
}

void GuideWindowTest::readableInTheWindowsFaceAndScrollable() {
    GuideWindow* guide = ShowGuide();
    QTextBrowser* text = guide->guideText;
    // The window's own face and size, drawn with the face alone like the
    // main window's texts; every character is in it.
    QCOMPARE(QFontInfo(text->font()).family(), QString("IPAPGothic"));
    QCOMPARE(QFontInfo(text->font()).pixelSize(), QFontInfo(window_->font()).pixelSize());
    QVERIFY(text->font().styleStrategy() & QFont::NoFontMerging);
    int checked = 0;
    QCOMPARE(qv::test::CharactersMissingFromTheirFace(*guide, checked), QStringList());
    QVERIFY(checked > 2000);

    // Wrapped to the window's width, longer than it is high.
    QScrollBar* down = text->verticalScrollBar();
    QVERIFY(down->maximum() > 0);
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QTest::keyClick(text, Qt::Key_PageDown);
    QVERIFY(down->value() > 0);
    QTest::keyClick(text, Qt::Key_End);
    QCOMPARE(down->value(), down->maximum());
    QVERIFY(guide->isVisible());
}

void GuideWindowTest::namesTheMenuItemsAsTheMenusDo_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("onChart");
    QTest::newRow("save the picture") << "画像として保存..."
                                      << "画像として保存..." << true;
    QTest::newRow("copy the picture") << "画像をコピー"
                                      << "画像をコピー" << true;
    QTest::newRow("copy the cells") << "コピー (Ctrl+C)"
                                    << "コピー" << false;
    QTest::newRow("copy all") << "すべてコピー"
                              << "すべてコピー" << false;
    QTest::newRow("write the CSV") << "CSV 形式で書き出し..."
                                   << "CSV 形式で書き出し..." << false;
}

// The guide's term for each item begins with the item's text as its menu
// shows it.
void GuideWindowTest::namesTheMenuItemsAsTheMenusDo() {
    QFETCH(QString, term);
    QFETCH(QString, item);
    QFETCH(bool, onChart);
    QVERIFY2(Terms().contains(term), qPrintable(Terms().join(" | ")));
    QVERIFY(term.startsWith(item));
    // The first chart's menu, or the grid's.
    QMenu* menu =
        onChart ? qv::test::AskChartMenu(window_->fermiLevelChart) : qv::test::OpenGridMenu(window_);
    QVERIFY(menu);
    QVERIFY2(qv::test::ItemTexts(menu).contains(item), qPrintable(qv::test::ItemTexts(menu).join(" | ")));
}

void GuideWindowTest::namesTheCopyKeyAsTheGridTakesIt() {
    window_->ResultGrid();
    QCOMPARE(window_->copyCellsAction->text(), QString("コピー"));
    QCOMPARE(window_->copyCellsAction->shortcut().toString(QKeySequence::NativeText), QString("Ctrl+C"));
}

void GuideWindowTest::namesTheCsvHeaderAsTheWriterWritesIt() {
    const QString header = "T_K,Ef_eV,n_cm3,p_cm3";
    QVERIFY(GuideText().contains(header));
    QCOMPARE(QString::fromUtf8(qv::kCsvRowColumns.data(), qv::kCsvRowColumns.size()), header);
}

void GuideWindowTest::exampleCommandLinesRun_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("writes");
    QTest::newRow("result file") << "quorvane-sweep --dEd 39 --Nd 1e16 --dEa 45 --Na 1e10 -o run.txt"
                                 << "run.txt";
    QTest::newRow("CSV on standard output")
        << "quorvane-sweep --dEd 39 --Nd 1e16 --dEa 45 --Na 1e10 --format csv"
        << "";
    QTest::newRow("list of options") << "quorvane-sweep --help"
                                     << "";
}

// Each command line the guide shows, run as typed in an empty folder.
void GuideWindowTest::exampleCommandLinesRun() {
    QFETCH(QString, line);
    QFETCH(QString, writes);
    QVERIFY(GuideText().contains(line));
    QStringList words = line.split(' ');
    QCOMPARE(words.takeFirst(), QString("quorvane-sweep"));
    std::vector<std::string> args;
    for (const QString& word : words) args.push_back(word.toStdString());

    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const qv::test::ProcessResult result = qv::test::RunProcess(QV_SWEEP_PROGRAM, args);
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(result.exitStatus, 0);
    QCOMPARE(result.err, std::string());
    if (!writes.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(writes)).size() > 0);
    else
        QVERIFY(!result.out.empty());
}

QV_QTEST_CLASS(GuideWindowTest)
#include "GuideWindowTest.moc"
