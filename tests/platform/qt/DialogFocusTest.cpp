// The keyboard goes back to the window the user came from when a dialog
// closes.

#include "platform/qt/DialogFocus.h"

#include <QDialog>
#include <QtTest>

#include "tests/support/ModalHelpers.h"
#include "tests/support/QtTestMain.h"

using qv::test::WhenModalShown;

class DialogFocusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void closingAModalDialogGivesTheKeyboardBack_data();
    void closingAModalDialogGivesTheKeyboardBack();
    void closingAWindowThatIsNotModal_data();
    void closingAWindowThatIsNotModal();

private:
    // Two windows shown, the `from` one of them active.
    bool ShowBoth(QWidget& first, QWidget& second, QWidget* from);
};

void DialogFocusTest::initTestCase() { qv::ReturnFocusAfterDialogs(*qApp); }

void DialogFocusTest::cleanup() { qv::test::CancelModalWatchers(); }

bool DialogFocusTest::ShowBoth(QWidget& first, QWidget& second, QWidget* from) {
    for (QWidget* window : {&first, &second}) {
        window->resize(200, 100);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return false;
    }
    from->activateWindow();
    return QTest::qWaitForWindowActive(from);
}

// Two windows; the dialog belongs to the first. Whichever of them was active
// when the dialog opened is the active one once it has closed; when that one
// closed meanwhile, the dialog's own window.
void DialogFocusTest::closingAModalDialogGivesTheKeyboardBack_data() {
    QTest::addColumn<bool>("fromSecond");
    QTest::addColumn<bool>("secondClosesMeanwhile");
    QTest::addColumn<bool>("backToSecond");
    QTest::newRow("opened from its own window") << false << false << false;
    QTest::newRow("opened from another window") << true << false << true;
    QTest::newRow("that window closed meanwhile") << true << true << false;
}

void DialogFocusTest::closingAModalDialogGivesTheKeyboardBack() {
    QFETCH(bool, fromSecond);
    QFETCH(bool, secondClosesMeanwhile);
    QFETCH(bool, backToSecond);
    QWidget first;
    QWidget second;
    QVERIFY(ShowBoth(first, second, fromSecond ? &second : &first));

    QDialog dialog(&first);
    bool shown = false;
    WhenModalShown<QDialog>([&](QDialog* d) {
        shown = QTest::qWaitForWindowActive(d);
        if (secondClosesMeanwhile) second.close();
        d->accept();
    });
    dialog.exec();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowActive(backToSecond ? &second : &first));
}

// A window that is not modal (the guide) gives the keyboard back when it
// closes with it, and leaves it where it is when another window has it.
void DialogFocusTest::closingAWindowThatIsNotModal_data() {
    QTest::addColumn<bool>("closedWithTheKeyboard");
    QTest::newRow("closed with the keyboard") << true;
    QTest::newRow("closed while another window has it") << false;
}

void DialogFocusTest::closingAWindowThatIsNotModal() {
    QFETCH(bool, closedWithTheKeyboard);
    QWidget first;
    QWidget second;
    QVERIFY(ShowBoth(first, second, &first));
    QDialog guide(&first);
    guide.show();
    guide.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&guide));
    if (!closedWithTheKeyboard) {
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
    }
    guide.reject();
    QVERIFY(QTest::qWaitForWindowActive(closedWithTheKeyboard ? &first : &second));
}

QV_QTEST_CLASS(DialogFocusTest)
#include "DialogFocusTest.moc"
