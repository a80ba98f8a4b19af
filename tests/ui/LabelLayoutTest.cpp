// Every label of the main window and of the About box, measured with the
// real fonts: it shows its whole text, stays inside its parent's contents
// and overlaps no other control there. CTest runs this class at scale 1 and
// again with QT_SCALE_FACTOR=2.

#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "platform/qt/Fonts.h"
#include "tests/support/QtTestMain.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"

class LabelLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void labelKeepsToItsPlace_data();
    void labelKeepsToItsPlace();

private:
    qv::MainWindow* mainWindow_ = nullptr;
    qv::AboutBox* aboutBox_ = nullptr;
};

void LabelLayoutTest::initTestCase() {
    qv::UseWindowFonts();
    mainWindow_ = new qv::MainWindow;
    aboutBox_ = new qv::AboutBox;
    // Shown, so that every control has its style's size and contents margins.
    mainWindow_->show();
    aboutBox_->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow_));
    QVERIFY(QTest::qWaitForWindowExposed(aboutBox_));
}

void LabelLayoutTest::cleanupTestCase() {
    delete aboutBox_;
    delete mainWindow_;
}

void LabelLayoutTest::labelKeepsToItsPlace_data() {
    QTest::addColumn<QLabel*>("label");
    for (QWidget* window : {static_cast<QWidget*>(mainWindow_), static_cast<QWidget*>(aboutBox_)})
        for (QLabel* label : window->findChildren<QLabel*>())
            // The labels of the window itself, not those of the dialogs it keeps.
            if (label->window() == window) QTest::newRow(qPrintable(label->objectName())) << label;
}

void LabelLayoutTest::labelKeepsToItsPlace() {
    QFETCH(QLabel*, label);
    const QRect place = label->geometry();
    QVERIFY2(label->width() >= label->sizeHint().width(), "its text is cut");
    QWidget* parent = label->parentWidget();
    QVERIFY2(parent->contentsRect().contains(place),
             qPrintable(QString("leaves %1").arg(parent->objectName())));
    for (QObject* child : parent->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (!other || other == label || !other->isVisibleTo(parent)) continue;
        QVERIFY2(!place.intersects(other->geometry()),
                 qPrintable(QString("overlaps %1 by %2 pixels")
                                .arg(other->objectName())
                                .arg(place.intersected(other->geometry()).width())));
    }
}

QV_QTEST_CLASS(LabelLayoutTest)
#include "LabelLayoutTest.moc"
