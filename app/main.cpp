// Quorvane: the temperature dependence of the carrier statistics of doped
// silicon. The program takes no arguments and keeps no settings.

#include "app/Application.h"
#include "app/WindowSystem.h"

int main(int argc, char* argv[]) {
    const auto app = qv::ConnectToWindowSystem(argc, argv);
    qv::PrepareApplication(*app);
    return qv::RunApplication();
}
