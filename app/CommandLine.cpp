#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <array>
#include <cstdio>
#include <optional>

namespace qv {

namespace {

// The options that the application object takes out of argv itself (Qt's
// GUI, widget and X11 options), with whether each takes a value. They are
// accepted but not shown in the help, which only points to them.
struct QtOption {
    const char* name;
    bool takesValue;
};
// clang-format off
constexpr std::array kQtOptions{
    // every platform
    QtOption{"platform", true},        QtOption{"platformpluginpath", true}, QtOption{"platformtheme", true},
    QtOption{"plugin", true},          QtOption{"qwindowgeometry", true},    QtOption{"qwindowtitle", true},
    QtOption{"qwindowicon", true},     QtOption{"reverse", false},           QtOption{"session", true},
    QtOption{"testability", false},
    // widgets
    QtOption{"style", true},           QtOption{"stylesheet", true},         QtOption{"widgetcount", false},
    // X11
    QtOption{"display", true},         QtOption{"name", true},               QtOption{"geometry", true},
    QtOption{"title", true},           QtOption{"icon", true},               QtOption{"visual", true},
    QtOption{"sync", false},           QtOption{"nograb", false},            QtOption{"dograb", false},
};
// clang-format on

std::optional<QtOption> FindQtOption(const QString& name) {
    for (const QtOption& option : kQtOptions)
        if (name == QLatin1String(option.name)) return option;
    return std::nullopt;
}

QCommandLineOption HiddenQtOption(const QtOption& option) {
    QCommandLineOption hidden(QString::fromLatin1(option.name));
    if (option.takesValue) hidden.setValueName(QStringLiteral("value"));
    hidden.setFlags(QCommandLineOption::HiddenFromHelp);
    return hidden;
}

// An option's name as the parser knows it: without its dashes and value.
QString NameOf(const QString& argument) {
    const qsizetype start = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(start).section(QLatin1Char('='), 0, 0);
}

// What is wrong with the arguments that the parser refused, in one line,
// naming the argument as it was typed: an unknown option, an option whose
// value is missing (the last argument), or a value given to one that takes
// none.
QString ProblemOf(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    const qsizetype end = arguments.indexOf(QLatin1String("--"));
    const QStringList options = arguments.mid(1, end < 0 ? -1 : end - 1);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& argument = options[i];
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) continue;
        const QString name = NameOf(argument);
        if (unknown.contains(name)) return QStringLiteral("不明なオプション '%1'").arg(argument);
        const std::optional<QtOption> qtOption = FindQtOption(name);
        const bool takesValue = qtOption && qtOption->takesValue;
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        const bool hasValue = typed.size() < argument.size();
        if (takesValue && !hasValue && i == options.size() - 1)
            return typed + QStringLiteral(" に値がありません");
        if (!takesValue && hasValue) return typed + QStringLiteral(" は値をとりません");
    }
    return parser.errorText();
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are words after one dash (-style, -reverse).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& option : kQtOptions) parser.addOption(HiddenQtOption(option));

    CommandLine commandLine;
    if (!parser.parse(arguments)) {
        commandLine.request = CommandLine::Request::Misuse;
        commandLine.problem = ProblemOf(parser, arguments);
    } else if (parser.isSet(help)) {
        commandLine.request = CommandLine::Request::ShowHelp;
    } else if (parser.isSet(version)) {
        commandLine.request = CommandLine::Request::ShowVersion;
    } else {
        commandLine.files = parser.positionalArguments();
    }
    return commandLine;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString HelpText() {
    return QStringLiteral(
        "使い方: quorvane [オプション] [ファイル...]\n"
        "ドープしたシリコンのフェルミ準位とキャリア濃度の温度依存性を計算します。\n"
        "ファイルを指定すると、ウィンドウを開いてから「開く」と同じように順に読み込みます。\n"
        "\n"
        "オプション:\n"
        "  -h, --help     この説明を表示して終了します\n"
        "  --version      版を表示して終了します\n"
        "  --             これ以降の引数はすべてファイル名として扱います\n"
        "\n"
        "Qt の標準オプション (-style, -platform, -reverse など) も使えます。\n"
        "ウィンドウなしで計算するには quorvane-sweep を使います。\n");
}

QString VersionText() { return QStringLiteral("quorvane " QV_VERSION "\n"); }

std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine) {
    switch (commandLine.request) {
    case CommandLine::Request::OpenWindow: return std::nullopt;
    case CommandLine::Request::ShowHelp: Print(stdout, HelpText()); return 0;
    case CommandLine::Request::ShowVersion: Print(stdout, VersionText()); return 0;
    case CommandLine::Request::Misuse:
        Print(stderr, QStringLiteral("quorvane: %1\n使い方は quorvane --help で表示されます\n")
                          .arg(commandLine.problem));
        return 2;
    }
    return 2;
}

}  // namespace qv
