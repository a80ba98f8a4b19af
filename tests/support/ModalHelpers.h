#pragma once
// Driving modal windows from a test: the test arranges what to do with the
// next modal window, then calls the code that runs it (exec() blocks until
// the window closes).
//
// Every watcher says whether its window must show. One that must
// (WhenModalShown and the helpers built on it) records a test failure, at
// the line that set it up, when its window never shows: when another modal
// window stays up instead for the watcher's limit, or when the test ends
// (CancelModalWatchers, called from every cleanup()) before the window came.
// One whose window must not show (FailIfModalShown) records a failure when
// it does show. A test cannot pass because a dialog it drives never opened.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>

namespace qv::test {

namespace detail {

inline const QString kWatcherName = QStringLiteral("modal-watcher");

// Where a watcher was set up, and what it waits for; kept on its timer so
// that CancelModalWatchers can name it.
struct WatcherSite {
    std::source_location where;
    std::string what;
};

inline void FailAt(const WatcherSite& site, const std::string& message) {
    QTest::qFail(message.c_str(), site.where.file_name(), static_cast<int>(site.where.line()));
}

// The watchers whose window must show and has not shown yet, by timer.
inline std::map<const QTimer*, WatcherSite>& PendingWatchers() {
    static std::map<const QTimer*, WatcherSite> pending;
    return pending;
}

// Ends a watcher: it no longer polls, and CancelModalWatchers no longer
// sees it.
inline void EndWatcher(QTimer* timer) {
    timer->stop();
    timer->setObjectName(QString());
    PendingWatchers().erase(timer);
    timer->deleteLater();
}

inline QTimer* NewWatcher() {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(kWatcherName);
    timer->setInterval(10);
    return timer;
}

}  // namespace detail

// Polls the event loop until a modal widget of type W is the active modal
// widget, then runs action on it once. The window must show: if the event
// loop has run for timeoutMs (counted in its 10 ms polls) with any other
// modal widget or none active, the test fails here and the other modal
// dialog is rejected so that the test cannot hang; if the test ends first,
// CancelModalWatchers fails it.
template <class W>
void WhenModalShown(std::function<void(W*)> action, int timeoutMs = 5000,
                    std::source_location where = std::source_location::current()) {
    QTimer* timer = detail::NewWatcher();
    const detail::WatcherSite site{where, std::string("a modal ") + W::staticMetaObject.className()};
    detail::PendingWatchers().emplace(timer, site);
    auto polls = std::make_shared<int>(0);
    const int pollLimit = timeoutMs / timer->interval();
    QObject::connect(
        timer, &QTimer::timeout, timer, [timer, site, polls, pollLimit, action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* w = qobject_cast<W*>(modal); w && w->isVisible()) {
                detail::EndWatcher(timer);
                action(w);
                return;
            }
            if (++*polls >= pollLimit) {
                detail::EndWatcher(timer);
                detail::FailAt(site, site.what + " did not show" +
                                         (modal ? std::string(" (a ") + modal->metaObject()->className() +
                                                      " showed instead and was rejected)"
                                                : std::string()));
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
    timer->start();
}

// The opposite check: a modal widget of type W must not show while the test
// runs. If one does, the test fails here, and that window and every modal
// window under it are closed, so that the test ends rather than waiting for
// a window that no watcher drives.
template <class W>
void FailIfModalShown(std::source_location where = std::source_location::current()) {
    QTimer* timer = detail::NewWatcher();
    const detail::WatcherSite site{where, std::string("a modal ") + W::staticMetaObject.className()};
    QObject::connect(timer, &QTimer::timeout, timer, [timer, site] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        detail::EndWatcher(timer);
        detail::FailAt(site, site.what + " showed, which must not show here");
        for (QWidget* modal = w; modal; modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            if (QApplication::activeModalWidget() == modal) break;  // it would not close
        }
    });
    timer->start();
}

// Stops every watcher still polling (call it from cleanup()); a watcher
// whose window had to show and never did fails the test.
inline void CancelModalWatchers() {
    for (QTimer* timer : qApp->findChildren<QTimer*>(detail::kWatcherName, Qt::FindDirectChildrenOnly)) {
        const auto pending = detail::PendingWatchers().extract(timer);
        delete timer;
        if (pending)
            detail::FailAt(pending.mapped(), pending.mapped().what + " never showed before the test ended");
    }
}

// The file name field of Qt's own file dialog.
inline QLineEdit* FileNameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types the name into the next file dialog's name field and accepts, as the
// Save or Open button does. The dialog must show. A name typed into the
// field while it has the focus deselects the files selected in the list (the
// last one chosen is, once the folder is listed), else the dialog returns
// them rather than the name; the field does not have the focus here, so they
// are deselected as the typing does.
inline void AcceptNextFileDialog(const QString& name,
                                 std::source_location where = std::source_location::current()) {
    WhenModalShown<QFileDialog>(
        [name](QFileDialog* dialog) {
            for (QAbstractItemView* files : dialog->findChildren<QAbstractItemView*>())
                files->clearSelection();
            FileNameField(dialog)->setText(name);
            static_cast<QDialog*>(dialog)->accept();
        },
        5000, where);
}

// Cancels the next file dialog, as its Cancel button does. The dialog must
// show.
inline void CancelNextFileDialog(std::source_location where = std::source_location::current()) {
    WhenModalShown<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->reject(); }, 5000,
                                where);
}

// What an error box showed.
struct ShownBox {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Records the next message box and presses its OK button. The box must
// show.
inline std::shared_ptr<ShownBox> RecordNextMessageBox(
    std::source_location where = std::source_location::current()) {
    auto record = std::make_shared<ShownBox>();
    WhenModalShown<QMessageBox>(
        [record](QMessageBox* box) {
            record->shown = true;
            record->icon = box->icon();
            record->caption = box->windowTitle();
            record->text = box->text();
            record->buttons = box->standardButtons();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        },
        5000, where);
    return record;
}

}  // namespace qv::test
