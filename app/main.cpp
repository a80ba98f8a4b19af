// Quorvane: the temperature dependence of the carrier statistics of doped
// silicon. The program takes no arguments and keeps no settings.

#include <QApplication>

#include "app/Application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    qv::PrepareApplication(app);
    return qv::RunApplication();
}
