// The application's style: it draws as the style it wraps, and gives the
// extension buttons the wrapped style's icons, read only when asked for.

#include "platform/qt/ApplicationStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

#include "tests/support/QtTestMain.h"

class ApplicationStyleTest : public QObject {
    Q_OBJECT
private slots:
    void wrapsTheStyleTheApplicationHas();
    void drawingStyleNameLooksThroughIt_data();
    void drawingStyleNameLooksThroughIt();
    void iconsAreTheWrappedStylesIcons_data();
    void iconsAreTheWrappedStylesIcons();
    void groupBoxFramesAreFusionsOwn_data();
    void groupBoxFramesAreFusionsOwn();
};

void ApplicationStyleTest::wrapsTheStyleTheApplicationHas() {
    // As after the -style option or QT_STYLE_OVERRIDE.
    QApplication::setStyle(QStyleFactory::create("windows"));
    qv::UseApplicationStyle();
    QVERIFY(qobject_cast<qv::ApplicationStyle*>(QApplication::style()));
    QCOMPARE(qv::DrawingStyleName(*QApplication::style()), QString("windows"));
    QApplication::setStyle(QStyleFactory::create("fusion"));
}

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

void ApplicationStyleTest::groupBoxFramesAreFusionsOwn_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("the input group") << "入力値" << false << QSize(289, 225) << 11 << 1.0;
    QTest::newRow("larger title") << "入力値" << false << QSize(289, 225) << 20 << 1.0;
    QTest::newRow("no title") << "" << false << QSize(100, 60) << 11 << 1.0;
    QTest::newRow("check box, no title") << "" << true << QSize(100, 60) << 11 << 1.0;
    QTest::newRow("check box and title") << "入力値" << true << QSize(160, 90) << 12 << 1.0;
    QTest::newRow("twice the pixels") << "入力値" << false << QSize(289, 225) << 11 << 2.0;
}

void ApplicationStyleTest::groupBoxFramesAreFusionsOwn() {
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QFETCH(QSize, size);
    QFETCH(int, pixels);
    QFETCH(qreal, scale);
    qv::ApplicationStyle ours("fusion");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    const auto draw = [&](QStyle* style) {
        QGroupBox box(title);
        QFont font("IPAPGothic");
        font.setPixelSize(pixels);
        box.setFont(font);
        box.setCheckable(checkable);
        box.setStyle(style);
        box.resize(size);
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        box.render(&painter);
        return image;
    };
    QCOMPARE(draw(&ours), draw(fusion.get()));
}

QV_QTEST_CLASS(ApplicationStyleTest)
#include "ApplicationStyleTest.moc"
