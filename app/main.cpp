// Quorvane: the temperature dependence of the carrier statistics of doped
// silicon. It keeps no settings. Usage: quorvane [OPTION...] [FILE...]; the
// files are opened after start-up as File > Open opens them.

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/WindowSystem.h"

int main(int argc, char* argv[]) {
    // Before the window system is needed: --help and --version answer without it.
    const qv::CommandLine commandLine = qv::ParseCommandLine(qv::ArgumentsOf(argc, argv));
    if (const auto exitStatus = qv::AnswerWithoutWindow(commandLine)) return *exitStatus;
    const auto app = qv::ConnectToWindowSystem(argc, argv);
    qv::PrepareApplication(*app);
    return qv::RunApplication({}, commandLine.files);
}
