// The font stand-ins and the edit field's select-all on keyboard focus.

#include <QFontInfo>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/qt/Edit.h"
#include "platform/qt/Fonts.h"
#include "tests/support/QtTestMain.h"

class FontsAndEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qv::UseWindowFonts(); }

    void requestedFontsResolveToTheStandIns_data();
    void requestedFontsResolveToTheStandIns();
    void standInSizes();
    void fieldSelectsAllUnlessClicked_data();
    void fieldSelectsAllUnlessClicked();
};

void FontsAndEditTest::requestedFontsResolveToTheStandIns_data() {
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("gothic") << qv::GothicFamily() << "IPAPGothic";
    QTest::newRow("mincho") << qv::MinchoFamily() << "IPAPMincho";
}

void FontsAndEditTest::requestedFontsResolveToTheStandIns() {
    QFETCH(QString, requested);
    QFETCH(QString, resolved);
    QCOMPARE(requested == qv::GothicFamily() ? QString("ＭＳ Ｐゴシック") : QString("ＭＳ Ｐ明朝"),
             requested);
    QCOMPARE(QFontInfo(QFont(requested)).family(), resolved);
}

void FontsAndEditTest::standInSizes() {
    // The windows' 12-pixel text: its stand-in one pixel smaller.
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), QString("ＭＳ Ｐゴシック"));
    QCOMPARE(QFontInfo(font).family(), QString("IPAPGothic"));
    QCOMPARE(QFontInfo(font).pixelSize(), 11);
    // The grid's numbers: the fixed-pitch stand-in at the full height.
    QCOMPARE(QFontInfo(qv::NumberFont()).family(), QString("IPAGothic"));
    QCOMPARE(QFontInfo(qv::NumberFont()).pixelSize(), 12);
    // Other heights as asked.
    QCOMPARE(QFontInfo(qv::FontOfHeight(qv::GothicFamily(), 67)).pixelSize(), 67);
    QCOMPARE(QFontInfo(qv::FontOfHeight(qv::GothicFamily(), 16, true)).pixelSize(), 16);
}

void FontsAndEditTest::fieldSelectsAllUnlessClicked_data() {
    QTest::addColumn<int>("leftBy");  // how the focus left the field before; -1: it never had it
    QTest::addColumn<int>("cameBy");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << -1 << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::TabFocusReason) << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("access key") << -1 << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("by the program") << -1 << int(Qt::OtherFocusReason) << true;
    QTest::newRow("window opens on it") << -1 << int(Qt::ActiveWindowFocusReason) << true;
    QTest::newRow("mouse click") << -1 << int(Qt::MouseFocusReason) << false;
    QTest::newRow("mouse click after Tab away")
        << int(Qt::TabFocusReason) << int(Qt::MouseFocusReason) << false;
    QTest::newRow("window activated again")
        << int(Qt::ActiveWindowFocusReason) << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("menu closed") << int(Qt::PopupFocusReason) << int(Qt::PopupFocusReason) << false;
    QTest::newRow("Tab back after the window was away")
        << int(Qt::ActiveWindowFocusReason) << int(Qt::BacktabFocusReason) << true;
}

void FontsAndEditTest::fieldSelectsAllUnlessClicked() {
    QFETCH(int, leftBy);
    QFETCH(int, cameBy);
    QFETCH(bool, selectsAll);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new qv::Edit;
    auto* field = new qv::Edit;
    layout->addWidget(other);
    layout->addWidget(field);
    field->setText("1e16");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    if (leftBy >= 0) {
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(leftBy));
        QApplication::sendEvent(field, &out);
    }
    field->setCursorPosition(2);
    QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(cameBy));
    QApplication::sendEvent(field, &in);
    QCOMPARE(field->selectedText(), selectsAll ? QString("1e16") : QString());
}

QV_QTEST_CLASS(FontsAndEditTest)
#include "FontsAndEditTest.moc"
