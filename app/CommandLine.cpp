#include "app/CommandLine.h"

#include "app/CommandJobs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

#ifndef CRANKSHEET_VERSION
#define CRANKSHEET_VERSION "3.0.1.2"
#endif

namespace {

// The options the application object takes for itself; they are let through unchecked, so that
// `cranksheet -platform offscreen` starts and `cranksheet -colour red` is refused before a display
// is looked for.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowicon", true},
    {"icon", true},          {"qwindowtitle", true},
    {"title", true},         {"session", true},
    {"display", true},       {"name", true},
    {"visual", true},        {"ncols", true},
    {"cmap", true},          {"im", true},
    {"inputstyle", true},    {"dialogs", true},
    {"style", true},         {"stylesheet", true},
    {"reverse", false},      {"nograb", false},
    {"dograb", false},       {"sync", false},
    {"widgetcount", false},
};

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays the program's name and version.")};
    QCommandLineOption timing{QStringLiteral("timing"),
                              QStringLiteral("Prints the milliseconds of each start-up step on "
                                             "standard error.")};

    Parser() {
        // Qt's options are written with one dash and a whole word.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(timing);
        AddJobOptions(parser);
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.takesValue)
                option.setValueName(QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        parser.setApplicationDescription(
            QStringLiteral("Cranksheet keeps a cyclist's ride log, tracks the wear of bicycles and "
                           "their components, and reports on both.\nIts data and settings are "
                           "those of the user running it; the options below run one job "
                           "without a display."));
    }
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(qUtf8Printable(text), stream);
    std::fflush(stream);
}

} // namespace

void SetProgramIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Cranksheet"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tallwyn"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CRANKSHEET_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tallwyn.Cranksheet"));
}

CommandLineChoice AnswerCommandLine(int argc, char* argv[]) {
    if (argc <= 1)
        return {};
    // The arguments only; the display is opened later by the application object, and not at
    // all for these answers.
    QCoreApplication arguments(argc, argv);
    Parser p;
    QString error;
    if (!p.parser.parse(QCoreApplication::arguments()))
        error = p.parser.errorText();
    else if (p.parser.isSet(p.help)) {
        Print(stdout, p.parser.helpText());
        return {0};
    } else if (p.parser.isSet(p.version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return {0};
    } else if (const std::optional<int> job = RunCommandJob(p.parser)) {
        return {*job};
    } else if (!p.parser.positionalArguments().isEmpty())
        error = QStringLiteral("Cranksheet takes no file or other argument: %1")
                    .arg(p.parser.positionalArguments().join(u' '));
    if (error.isEmpty())
        return {std::nullopt, p.parser.isSet(p.timing)};
    Print(stderr, QStringLiteral("cranksheet: %1\nTry 'cranksheet --help'.\n").arg(error));
    return {2};
}
