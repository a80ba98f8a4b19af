// The file dialogs: filter, default extension, no questions, the name
// remembered between showings, cancel.

#include "widgets/FileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/support/ModalHelpers.h"
#include "tests/support/QtTestMain.h"

using qv::FileDialog;
using qv::test::WhenModalShown;

namespace {

const QString kFilter = "テキストファイル(*.txt)|*.txt";

// How long the list of matching names may take to show: the dialog reads the
// folder on a thread of its own, which a busy machine can hold up for
// seconds.
constexpr int kListLimitMs = 30000;

// Waits until the dialog lists the files of its folder.
bool FolderListed(QFileDialog* dialog) {
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    return view &&
           QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }, kListLimitMs);
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filterIsOneEntryShownAsWritten();
    void typedNameWithoutExtensionGetsTheDefault_data();
    void typedNameWithoutExtensionGetsTheDefault();
    void existingFileIsChosenWithoutAQuestion();
    void openAcceptsAFileThatDoesNotExist();
    void cancelGivesNothingAndKeepsTheName();
    void nextShowingStartsWithTheLastName();
    void nameTypedThenCancelledIsNotShownAgain();
    void oneQtDialogServesEveryShowing();
    void closedWithTheNameListOpenLeavesNothingOnScreen_data();
    void closedWithTheNameListOpenLeavesNothingOnScreen();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QWidget> owner_;
};

void FileDialogTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    owner_ = std::make_unique<QWidget>();
}

void FileDialogTest::cleanup() {
    qv::test::CancelModalWatchers();
    owner_.reset();
    dir_.reset();
}

void FileDialogTest::filterIsOneEntryShownAsWritten() {
    QCOMPARE(FileDialog::QtNameFilters(kFilter), QStringList{"テキストファイル(*.txt) (*.txt)"});

    FileDialog dialog(owner_.get(), FileDialog::Kind::Open);
    dialog.SetFilter(kFilter);
    QStringList entries;
    QString selected;
    QFileDialog::Options options;
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        auto* combo = shown->findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
        selected = combo->currentText();
        options = shown->options();
        shown->reject();
    });
    dialog.Execute();
    QCOMPARE(entries, QStringList{"テキストファイル(*.txt)"});
    QCOMPARE(selected, QString("テキストファイル(*.txt)"));
    QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
}

void FileDialogTest::typedNameWithoutExtensionGetsTheDefault_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no extension") << "result"
                                  << "result.txt";
    QTest::newRow("txt already") << "result.txt"
                                 << "result.txt";
    QTest::newRow("another extension") << "result.dat"
                                       << "result.dat";
}

void FileDialogTest::typedNameWithoutExtensionGetsTheDefault() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    FileDialog dialog(owner_.get(), FileDialog::Kind::Save);
    dialog.SetFilter(kFilter);
    dialog.SetDefaultExt("txt");
    qv::test::AcceptNextFileDialog(dir_->filePath(typed));
    QCOMPARE(dialog.Execute(), std::optional<QString>(dir_->filePath(chosen)));
    QCOMPARE(dialog.FileName(), dir_->filePath(chosen));
}

void FileDialogTest::existingFileIsChosenWithoutAQuestion() {
    const QString path = dir_->filePath("old.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    FileDialog dialog(owner_.get(), FileDialog::Kind::Save);
    dialog.SetFilter(kFilter);
    dialog.SetDefaultExt("txt");
    qv::test::AcceptNextFileDialog(path);
    qv::test::FailIfModalShown<QMessageBox>();  // no question whether to replace it
    QCOMPARE(dialog.Execute(), std::optional<QString>(path));
}

void FileDialogTest::openAcceptsAFileThatDoesNotExist() {
    FileDialog dialog(owner_.get(), FileDialog::Kind::Open);
    dialog.SetFilter(kFilter);
    dialog.SetDefaultExt("txt");
    const QString missing = dir_->filePath("no-such-folder/missing.txt");
    qv::test::AcceptNextFileDialog(missing);
    QCOMPARE(dialog.Execute(), std::optional<QString>(missing));
}

void FileDialogTest::cancelGivesNothingAndKeepsTheName() {
    FileDialog dialog(owner_.get(), FileDialog::Kind::Open);
    dialog.SetFilter(kFilter);
    qv::test::AcceptNextFileDialog(dir_->filePath("kept.txt"));
    QVERIFY(dialog.Execute());
    WhenModalShown<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
    QCOMPARE(dialog.Execute(), std::nullopt);
    QCOMPARE(dialog.FileName(), dir_->filePath("kept.txt"));
}

void FileDialogTest::nextShowingStartsWithTheLastName() {
    FileDialog save(owner_.get(), FileDialog::Kind::Save);
    FileDialog open(owner_.get(), FileDialog::Kind::Open);
    for (FileDialog* d : {&save, &open}) d->SetFilter(kFilter);

    QString firstName = "unset";
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        firstName = qv::test::FileNameField(shown)->text();
        qv::test::FileNameField(shown)->setText(dir_->filePath("a.txt"));
        static_cast<QDialog*>(shown)->accept();
    });
    QVERIFY(save.Execute());
    QCOMPARE(firstName, QString());

    QString shownName;
    QString shownDir;
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        shownName = qv::test::FileNameField(shown)->text();
        shownDir = shown->directory().absolutePath();
        shown->reject();
    });
    save.Execute();
    QCOMPARE(shownName, QString("a.txt"));
    QCOMPARE(shownDir, QDir(dir_->path()).absolutePath());

    // The other dialog remembers its own name, none yet.
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        shownName = qv::test::FileNameField(shown)->text();
        shown->reject();
    });
    open.Execute();
    QCOMPARE(shownName, QString());
}

void FileDialogTest::nameTypedThenCancelledIsNotShownAgain() {
    FileDialog dialog(owner_.get(), FileDialog::Kind::Save);
    dialog.SetFilter(kFilter);
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        qv::test::FileNameField(shown)->setText("typed.txt");
        shown->reject();
    });
    QCOMPARE(dialog.Execute(), std::nullopt);

    QString shownName = "unset";
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        shownName = qv::test::FileNameField(shown)->text();
        shown->reject();
    });
    dialog.Execute();
    QCOMPARE(shownName, QString());
}

// Destroying a Qt file dialog writes Qt's settings to disk and waits for
// the disk: the dialog is made once and shown again.
void FileDialogTest::oneQtDialogServesEveryShowing() {
    FileDialog dialog(owner_.get(), FileDialog::Kind::Open);
    dialog.SetFilter(kFilter);
    QList<QFileDialog*> shown;
    for (int i = 0; i < 2; ++i) {
        WhenModalShown<QFileDialog>([&](QFileDialog* d) {
            shown << d;
            d->reject();
        });
        dialog.Execute();
    }
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], shown[1]);
    QCOMPARE(owner_->findChildren<QFileDialog*>().size(), 1);
}

// Typing a name into the name field lists the folder's matching files under
// it. However the dialog then closes, nothing of it may stay on screen, and
// the window under it takes the very first key and the very first click.
void FileDialogTest::closedWithTheNameListOpenLeavesNothingOnScreen_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::newRow("Enter accepts the typed name")
        << QList<int>{Qt::Key_Return} << std::optional<QString>("run.txt");
    // The first Esc closes the list, the second the dialog.
    QTest::newRow("Esc, Esc cancels")
        << QList<int>{Qt::Key_Escape, Qt::Key_Escape} << std::optional<QString>();
}

void FileDialogTest::closedWithTheNameListOpenLeavesNothingOnScreen() {
    QFETCH(QList<int>, keys);
    QFETCH(std::optional<QString>, chosen);
    QFile file(dir_->filePath("run.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto* layout = new QVBoxLayout(owner_.get());
    auto* field = new QLineEdit;
    auto* button = new QPushButton("OK");
    layout->addWidget(field);
    layout->addWidget(button);
    QSignalSpy clicks(button, &QPushButton::clicked);
    owner_->show();
    QApplication::setActiveWindow(owner_.get());
    field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(owner_.get()));

    FileDialog dialog(owner_.get(), FileDialog::Kind::Open);
    dialog.SetFilter(kFilter);
    // A first showing opens the folder; the second is the kept dialog again.
    qv::test::AcceptNextFileDialog(dir_->filePath("other.txt"));
    QVERIFY(dialog.Execute());

    bool listShown = false;
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        // Qt's dialog reads the folder on a thread; a name typed before that
        // is done lists nothing until the next key.
        if (!FolderListed(shown)) return shown->reject();
        QLineEdit* name = qv::test::FileNameField(shown);
        name->clear();
        QTest::keyClicks(name, "run.tx");
        // From now on the list takes the keys, as it does on a desktop.
        listShown =
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kListLimitMs);
        if (!listShown) return shown->reject();
        QTest::keyClicks(QApplication::activePopupWidget(), "t");
        for (int key : keys) {
            QVERIFY(shown->isVisible());
            QTest::keyClick(shown->windowHandle(), Qt::Key(key));
        }
    });
    const std::optional<QString> result = dialog.Execute();
    QVERIFY(listShown);
    QCOMPARE(result, chosen ? std::optional<QString>(dir_->filePath(*chosen)) : std::nullopt);

    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(owner_->windowHandle(), Qt::Key_7);
    QCOMPARE(field->text(), QString("7"));
    QTest::mouseClick(owner_->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    QCOMPARE(clicks.size(), 1);

    // The next showing lists matching names again: only what it shows
    // counts, and a folder it does not list fails the test.
    listShown = false;
    WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
        if (!FolderListed(shown)) return shown->reject();
        qv::test::FileNameField(shown)->clear();
        QTest::keyClicks(qv::test::FileNameField(shown), "ru");
        listShown =
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kListLimitMs);
        shown->reject();
    });
    dialog.Execute();
    QVERIFY(listShown);
}

QV_QTEST_CLASS(FileDialogTest)
#include "FileDialogTest.moc"
