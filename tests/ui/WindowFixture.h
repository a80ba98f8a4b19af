#pragma once
// What the main window's test classes share: the window of one test
// function, shown as the program shows it, its charts and its four input
// fields, the fixture files and the files a test saved, and the grid's
// header texts as the user reads them, and silicon's model written out from
// its published values.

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

// Silicon as the README lists it, written out here from its published
// sources rather than taken from the program's table of materials: the gap
// Eg(T) = 1.170 - 4.73e-4 T^2/(T + 636) eV of C. D. Thurmond, J.
// Electrochem. Soc. 122, 1133 (1975); the densities of states 2.86e19
// (T/300)^1.58 and 3.10e19 (T/300)^1.85 cm^-3 of M. A. Green, J. Appl. Phys.
// 67, 2944 (1990); k = 8.617333262e-5 eV/K (CODATA 2018); Fermi-Dirac
// statistics. Its one donor and one acceptor are the inputs, with g 2 and 4.
inline ModelConfiguration Silicon(const CarrierInputs& inputs = {}) {
    ModelConfiguration c;
    c.material = MaterialId::Si;
    c.band = {1.170, 4.73e-4, 636.0, 2.86e19, 3.10e19, 1.58, 1.85, 8.617333262e-5};
    c.statistics = Statistics::FermiDirac;
    c.donors = {{inputs.dEd, inputs.Nd, 2.0}};
    c.acceptors = {{inputs.dEa, inputs.Na, 4.0}};
    return c;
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
