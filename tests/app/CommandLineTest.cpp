// Reading the program's command line: what it asks for, the files it names,
// and the line that says what is wrong. Qt's own options are accepted with
// their values, so that a value is never taken for a file.

#include "app/CommandLine.h"

#include <QtTest>

#include "tests/support/QtTestMain.h"

using qv::CommandLine;
using Request = qv::CommandLine::Request;

// Data-driven test of qv::ParseCommandLine: each row gives the arguments, the request expected,
// the files expected and the exact problem text, which is empty whenever the line is accepted.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("problem");
    // The request column holds the enum cast to int, so the enum needs no registered metatype to
    // travel through a QTest column.
    const int open = static_cast<int>(Request::OpenWindow);
    const int help = static_cast<int>(Request::ShowHelp);
    const int version = static_cast<int>(Request::ShowVersion);
    const int misuse = static_cast<int>(Request::Misuse);
    // clang-format off
    QTest::newRow("nothing")                   << QStringList{}                                 << open    << QStringList{}               << "";
    // Files keep the order they were given in; they are not sorted.
    QTest::newRow("two files, in order")       << QStringList{"b.txt", "a.txt"}                 << open    << QStringList{"b.txt", "a.txt"} << "";
    QTest::newRow("--help")                    << QStringList{"--help"}                         << help    << QStringList{}               << "";
    // A help request wins even after a file, and it leaves the file list empty.
    QTest::newRow("-h among files")            << QStringList{"a.txt", "-h"}                    << help    << QStringList{}               << "";
    QTest::newRow("--version")                 << QStringList{"--version"}                      << version << QStringList{}               << "";
    // Qt's own options are accepted and dropped; -reverse takes no value, so a.txt after it is
    // still a file.
    QTest::newRow("-reverse")                  << QStringList{"-reverse", "a.txt"}              << open    << QStringList{"a.txt"}        << "";
    // -style consumes the next argument, so "fusion" is not taken for a file; the -style=fusion
    // row checks the joined form.
    QTest::newRow("-style and its value")      << QStringList{"-style", "fusion", "a.txt"}      << open    << QStringList{"a.txt"}        << "";
    QTest::newRow("-style=value")              << QStringList{"-style=fusion", "a.txt"}         << open    << QStringList{"a.txt"}        << "";
    QTest::newRow("--platform and its value")  << QStringList{"--platform", "xcb", "a.txt"}     << open    << QStringList{"a.txt"}        << "";
    // After "--" every argument is a file, even one that starts with a dash or spells an option.
    QTest::newRow("-- before a dashed name")   << QStringList{"--", "-a.txt", "--help"}         << open    << QStringList{"-a.txt", "--help"} << "";
    // A lone dash is a file name, not an option.
    QTest::newRow("- as a file name")          << QStringList{"-"}                              << open    << QStringList{"-"}            << "";
    // Any unknown option turns the whole line into misuse: files named before it are dropped, and
    // the message quotes the option as written.
    QTest::newRow("unknown long option")       << QStringList{"a.txt", "--frobnicate"}          << misuse  << QStringList{}               << "不明なオプション '--frobnicate'";
    QTest::newRow("unknown short option")      << QStringList{"-x"}                             << misuse  << QStringList{}               << "不明なオプション '-x'";
    QTest::newRow("unknown option with value") << QStringList{"--colour=red"}                   << misuse  << QStringList{}               << "不明なオプション '--colour=red'";
    // Only the long --version is known, so -v counts as unknown.
    QTest::newRow("-v is not --version")       << QStringList{"-v"}                             << misuse  << QStringList{}               << "不明なオプション '-v'";
    // An unknown option outranks --help on the same line.
    QTest::newRow("unknown beside --help")     << QStringList{"--help", "--frobnicate"}         << misuse  << QStringList{}               << "不明なオプション '--frobnicate'";
    // An option that needs a value, given as the last argument, is misuse, and the message names
    // that option.
    QTest::newRow("value missing at the end")  << QStringList{"a.txt", "-platform"}             << misuse  << QStringList{}               << "-platform に値がありません";
    QTest::newRow("value given to --version")  << QStringList{"--version=2"}                    << misuse  << QStringList{}               << "--version は値をとりません";
    // clang-format on
}

// Each row lists only the user's arguments; the program name is put in front here as the first
// argument, which the parser expects to skip.
void CommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QStringList, files);
    QFETCH(QString, problem);
    const CommandLine commandLine = qv::ParseCommandLine(QStringList{"quorvane"} + arguments);
    QCOMPARE(static_cast<int>(commandLine.request), request);
    QCOMPARE(commandLine.files, files);
    QCOMPARE(commandLine.problem, problem);
}

QV_QTEST_CLASS(CommandLineTest)
#include "CommandLineTest.moc"
