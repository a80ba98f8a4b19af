#pragma once
// What the main window's test classes share: the window of one test
// function, shown as the program shows it, its charts and its four input
// fields, the fixture files and the files a test saved, and the grid's
// header texts as the user reads them.

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTest>
#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/qt/Locale.h"
#include "tests/support/ModalHelpers.h"
#include "ui/MainWindow.h"

namespace qv::test {

// The fixture file of the window tests, in tests/data/ui/. CTest names the
// folder in QUORVANE_TEST_DATA; run by hand, the tests find it where the
// build found the sources.
inline QString DataFile(const char* name) {
    QString root = QString::fromLocal8Bit(qgetenv("QUORVANE_TEST_DATA"));
    if (root.isEmpty()) root = QStringLiteral(QV_TEST_DATA);
    return root + "/ui/" + name;
}

// The bytes of a file, as a test saved it; empty when it cannot be read.
inline std::string FileBytes(const QString& fileName) {
    std::ifstream in(FileSystemPath(fileName), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The texts of the grid's header row.
inline const QStringList kGridHeaders{"温度 T [K]", "フェルミ準位 Ef(T) [eV]", "電子濃度 n(T) [cm^-3]",
                                      "正孔濃度 p(T) [cm^-3]"};

// The window's charts in the order of their pages: Ef, n, p.
inline std::array<QCustomPlot*, 3> ChartsOf(MainWindow* window) {
    return {window->fermiLevelChart, window->electronChart, window->holeChart};
}

// Types the texts into the four input fields: △Ed, Nd, △Ea, Na.
inline void SetInputs(MainWindow* window, const QStringList& texts) {
    const std::array<QLineEdit*, 4> edits{window->donorLevelEdit, window->donorDensityEdit,
                                          window->acceptorLevelEdit, window->acceptorDensityEdit};
    for (int i = 0; i < 4; ++i) edits[i]->setText(texts[i]);
}

enum class Shown { Exposed, Active };

// Makes the main window, as the program's main window, and shows it; with
// Shown::Active it also has the keyboard. The locale is C, with "." as the
// decimal separator, until a test sets another. False when the window did
// not show in time.
[[nodiscard]] inline bool ShowNewMainWindow(MainWindow*& window, Shown shown = Shown::Exposed) {
    QLocale::setDefault(QLocale::c());
    window = new MainWindow;
    theMainWindow = window;
    window->show();
    if (shown == Shown::Exposed) return QTest::qWaitForWindowExposed(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Ends what a test left open (a menu; a watcher for a dialog that never
// came, which fails the test) and deletes the window; the locale is C again.
inline void DeleteMainWindow(MainWindow*& window) {
    CancelModalWatchers();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    delete window;
    window = nullptr;
    QLocale::setDefault(QLocale::c());
}

}  // namespace qv::test
