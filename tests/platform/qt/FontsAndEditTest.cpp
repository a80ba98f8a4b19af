// The font stand-ins and the edit field's select-all on keyboard focus.

#include <QFontInfo>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/qt/Edit.h"
#include "platform/qt/Fonts.h"

class FontsAndEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qv::UseWindowFonts(); }

    void requestedFontsResolveToTheStandIns_data();
    void requestedFontsResolveToTheStandIns();
    void applicationFontIsGothicTwelvePixels();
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
    QCOMPARE(requested == qv::GothicFamily() ? QString("ＭＳ Ｐゴシック") : QString("ＭＳ Ｐ明朝"), requested);
    QCOMPARE(QFontInfo(QFont(requested)).family(), resolved);
}

void FontsAndEditTest::applicationFontIsGothicTwelvePixels() {
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), QString("ＭＳ Ｐゴシック"));
    QCOMPARE(QFontInfo(font).pixelSize(), 12);
    QCOMPARE(QFontInfo(qv::FontOfHeight(qv::GothicFamily(), 67)).pixelSize(), 67);
    QCOMPARE(QFontInfo(qv::FontOfHeight(qv::GothicFamily(), 16, true)).pixelSize(), 16);
}

void FontsAndEditTest::fieldSelectsAllUnlessClicked_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("access key") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("by the program") << int(Qt::OtherFocusReason) << true;
    QTest::newRow("mouse click") << int(Qt::MouseFocusReason) << false;
    QTest::newRow("window activated again") << int(Qt::ActiveWindowFocusReason) << false;
}

void FontsAndEditTest::fieldSelectsAllUnlessClicked() {
    QFETCH(int, reason);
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
    field->setCursorPosition(2);
    QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(field, &in);
    QCOMPARE(field->selectedText(), selectsAll ? QString("1e16") : QString());
}

QTEST_MAIN(FontsAndEditTest)
#include "FontsAndEditTest.moc"
