// The application's style: it draws as the style it wraps, and gives the
// extension buttons the wrapped style's icons, read only when asked for.

#include "platform/qt/ApplicationStyle.h"

#include <QStyleFactory>
#include <QtTest>
#include <memory>

#include "tests/support/QtTestMain.h"

class ApplicationStyleTest : public QObject {
    Q_OBJECT
private slots:
    void drawingStyleNameLooksThroughIt_data();
    void drawingStyleNameLooksThroughIt();
    void iconsAreTheWrappedStylesIcons_data();
    void iconsAreTheWrappedStylesIcons();
};

void ApplicationStyleTest::drawingStyleNameLooksThroughIt_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("fusion") << "fusion";
    QTest::newRow("windows") << "windows";
}

void ApplicationStyleTest::drawingStyleNameLooksThroughIt() {
    QFETCH(QString, key);
    const qv::ApplicationStyle style(key);
    QCOMPARE(qv::DrawingStyleName(style), key);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(key));
    QCOMPARE(qv::DrawingStyleName(*plain), key);
}

void ApplicationStyleTest::iconsAreTheWrappedStylesIcons_data() {
    QTest::addColumn<int>("icon");
    QTest::newRow("horizontal extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical extension") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("another icon") << int(QStyle::SP_ArrowUp);
}

void ApplicationStyleTest::iconsAreTheWrappedStylesIcons() {
    QFETCH(int, icon);
    const auto which = QStyle::StandardPixmap(icon);
    const qv::ApplicationStyle style("fusion");
    const std::unique_ptr<QStyle> plain(QStyleFactory::create("fusion"));
    const QIcon ours = style.standardIcon(which);
    const QIcon theirs = plain->standardIcon(which);
    QVERIFY(!theirs.isNull());
    QVERIFY(!ours.isNull());
    for (const int size : {8, 16, 32}) QCOMPARE(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
}

QV_QTEST_CLASS(ApplicationStyleTest)
#include "ApplicationStyleTest.moc"
