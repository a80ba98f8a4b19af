#pragma once
// The program's command line: quorvane [OPTION...] [FILE...].
//
// It is read before the application object exists, so that --help and
// --version answer without a window system. Qt's own options (-style,
// -platform, -reverse, ...) are accepted here and left in argv for the
// application object, which removes them itself.

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

struct CommandLine {
    enum class Request {
        OpenWindow,   // open the window, then the files
        ShowHelp,     // -h, --help
        ShowVersion,  // --version
        Misuse,       // an unknown option or a missing value
    };
    Request request = Request::OpenWindow;
    // The files to open after start-up, in the order given.
    QStringList files;
    // For Misuse: what is wrong, in one line.
    QString problem;
};

// Reads the arguments; arguments[0] is the program.
CommandLine ParseCommandLine(const QStringList& arguments);

// argv as text, the way the application object converts it.
QStringList ArgumentsOf(int argc, char** argv);

// The texts printed for --help and --version, each ending in a newline.
QString HelpText();
QString VersionText();

// Answers a request that needs no window: prints the help or the version
// on stdout (exit status 0), or the problem with a hint to --help on
// stderr (exit status 2). Returns nothing when the window is to open.
std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine);

}  // namespace qv
