// The frame: creating the windows, the event loop, the exit code, and the
// error box for a start-up error.

#include "app/Application.h"

#include <QTimer>
#include <QtTest>

#include "platform/Exception.h"
#include "tests/platform/qt/ModalHelpers.h"
#include "tests/support/QtTestMain.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"

using qv::test::RecordNextMessageBox;
using qv::test::WhenModalShown;

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qv::PrepareApplication(*qApp); }
    void cleanup() { qv::test::CancelModalWatchers(); }

    void titleAndIcon();
    void closingTheMainWindowEndsWithZero_data();
    void closingTheMainWindowEndsWithZero();
    void aboutBoxShowsAndTheProgramGoesOn();
    void startupErrorIsShownAndEndsWithZero();
};

void ApplicationTest::titleAndIcon() {
    QCOMPARE(QCoreApplication::applicationName(), QString("Quorvane"));
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

void ApplicationTest::closingTheMainWindowEndsWithZero_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("File > Exit") << true;
    QTest::newRow("close box") << false;
}

void ApplicationTest::closingTheMainWindowEndsWithZero() {
    QFETCH(bool, byMenu);
    bool shown = false;
    bool aboutHidden = false;
    const int code = qv::RunApplication([&] {
        QVERIFY(qv::theMainWindow && qv::theAboutBox);
        QVERIFY(!qv::theMainWindow->isVisible());  // shown when the loop starts
        QTimer::singleShot(0, [&] {
            shown = qv::theMainWindow->isVisible();
            aboutHidden = qv::theAboutBox->isHidden();
            if (byMenu)
                qv::theMainWindow->exitAction->trigger();
            else
                qv::theMainWindow->close();
        });
    });
    QCOMPARE(code, 0);
    QVERIFY(shown);
    QVERIFY(aboutHidden);
    QCOMPARE(qv::theMainWindow, nullptr);
    QCOMPARE(qv::theAboutBox, nullptr);
}

void ApplicationTest::aboutBoxShowsAndTheProgramGoesOn() {
    int showings = 0;
    const int code = qv::RunApplication([&] {
        WhenModalShown<qv::AboutBox>([&](qv::AboutBox* box) {
            ++showings;
            box->okButton->click();
            // Closing the box does not end the program.
            QTimer::singleShot(50, [] {
                QVERIFY(qv::theMainWindow->isVisible());
                qv::theMainWindow->exitAction->trigger();
            });
        });
        QTimer::singleShot(0, [] { qv::theMainWindow->aboutAction->trigger(); });
    });
    QCOMPARE(code, 0);
    QCOMPARE(showings, 1);
}

void ApplicationTest::startupErrorIsShownAndEndsWithZero() {
    const auto box = RecordNextMessageBox();
    const int code = qv::RunApplication([] { throw qv::EOverflow(); });
    QCOMPARE(code, 0);
    QVERIFY(box->shown);
    QCOMPARE(box->caption, QString("Quorvane"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->text, QString("浮動小数点数のオーバーフロー."));
    QCOMPARE(qv::theMainWindow, nullptr);
    QCOMPARE(qv::theAboutBox, nullptr);
    for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!window->isVisible());
}

QV_QTEST_CLASS(ApplicationTest)
#include "ApplicationTest.moc"
