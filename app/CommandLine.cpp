/*
 * Reads the command line before any display exists, with a temporary QCoreApplication supplying
 * the arguments. Parser registers the program's own options, the job options and Qt's options
 * hidden from help. AnswerCommandLine either settles the run with an exit code or returns no code
 * so start-up goes on, carrying the --timing flag. PrintServiceDue only reads settings and the
 * database, and prints the due list in the user's units.
 */
#include "app/CommandLine.h"

#include "app/CommandJobs.h"
#include "core/DateTimeUtil.h"
#include "core/StartupSteps.h"
#include "core/UnitPrefs.h"
#include "db/DatabaseFile.h"
#include "db/ServiceDue.h"
#include "platform/Clock.h"
#include "platform/DataSource.h"
#include "platform/RegistryKey.h"
#include "platform/SettingsStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#ifndef CRANKSHEET_VERSION
// The version reported by --version when the build defines none of its own.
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
// Each entry becomes a hidden option so parse() accepts it; entries with takesValue consume the
// next argument, so in "-platform offscreen" the word offscreen is not left as a stray argument
// that would be refused.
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
    QCommandLineOption due{QStringLiteral("due"),
                           QStringLiteral("Prints the components due for service (the Service Due "
                                          "list) as tab-separated lines and ends, without a "
                                          "window; nothing is written.")};

    Parser() {
        // Qt's options are written with one dash and a whole word.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(timing);
        parser.addOption(due);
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

// The Service Due list of the user's database in the user's units, read as the program reads
// them, but only read: a settings file or database that is not there is an error, never made.
int PrintServiceDue() {
    using platform::SettingsTree;
    // Without the machine settings file the program was never set up for this user, and nothing
    // further is read.
    const QString machine = platform::SettingsFilePath(SettingsTree::Machine);
    if (!QFileInfo(machine).isFile()) {
        Print(stderr, QStringLiteral("cranksheet: no database: Cranksheet has not been set up for "
                                     "this user (%1 is missing)\n")
                          .arg(QDir::toNativeSeparators(machine)));
        return 1;
    }
    const auto source = platform::FindDataSource(QLatin1String(startup::kDataSourceName));
    // A missing data source and one naming no file both give the "names no database file" message.
    const QString file = source ? source->databaseFile : QString();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Print(stderr,
              QStringLiteral("cranksheet: no database: %1\n")
                  .arg(file.isEmpty() ? QStringLiteral("the data source Cranksheet names "
                                                       "no database file")
                                      : QStringLiteral("the database file %1 does not exist")
                                            .arg(QDir::toNativeSeparators(file))));
        return 1;
    }
    QString reason;
    // A file of another program is refused before the Service Due list is read from it.
    if (db::IsForeignDatabase(file, &reason)) {
        Print(stderr,
              QStringLiteral("cranksheet: %1: %2\n").arg(QDir::toNativeSeparators(file), reason));
        return 1;
    }
    CUnitPrefs units;
    // Units come from the user settings only when that file exists; otherwise CUnitPrefs keeps its
    // defaults and no settings file is opened.
    if (QFileInfo(platform::SettingsFilePath(SettingsTree::User)).isFile())
        units.Load(CRegistryKey(CRegistryKey::Part::User));
    const QDate today = platform::Today();
    std::vector<db::ServiceDueRow> rows;
    QString error;
    // Today's date, as a date number, is the day the due list is reckoned against.
    if (!db::ReadServiceDueFromFile(file, CDateTimeUtil::DateNumberFromDate(today), &rows,
                                    &error)) {
        Print(stderr,
              QStringLiteral("cranksheet: %1: %2\n").arg(QDir::toNativeSeparators(file), error));
        return 1;
    }
    Print(stdout, db::DueTabSeparated(rows, units));
    return 0;
}

} // namespace

void SetProgramIdentity() {
    // --version prints the name and version set here, so this must run before AnswerCommandLine
    // for them to appear.
    QCoreApplication::setApplicationName(QStringLiteral("Cranksheet"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tallwyn"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CRANKSHEET_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tallwyn.Cranksheet"));
}

CommandLineChoice AnswerCommandLine(int argc, char* argv[]) {
    // With only the program name there is nothing to answer, and no application object is built.
    if (argc <= 1)
        return {};
    // The arguments only; the display is opened later by the application object, and not at
    // all for these answers.
    QCoreApplication arguments(argc, argv);
    Parser p;
    QString error;
    // The tests run in order and the first that matches decides: --help wins over --version, and
    // both win over --due or a job.
    if (!p.parser.parse(QCoreApplication::arguments()))
        error = p.parser.errorText();
    else if (p.parser.isSet(p.help)) {
        Print(stdout, p.parser.helpText());
        return {0};
    } else if (p.parser.isSet(p.version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return {0};
    } else if (p.parser.isSet(p.due) && p.parser.positionalArguments().isEmpty()) {
        return {PrintServiceDue()};
    } else if (const std::optional<int> job = RunCommandJob(p.parser)) {
        return {*job};
    } else if (!p.parser.positionalArguments().isEmpty())
        error = QStringLiteral("Cranksheet takes no file or other argument: %1")
                    .arg(p.parser.positionalArguments().join(u' '));
    // Reached with no error only when nothing was answered, so --timing is read only on the way to
    // a normal start; given with --help it is ignored.
    if (error.isEmpty())
        return {std::nullopt, p.parser.isSet(p.timing)};
    Print(stderr, QStringLiteral("cranksheet: %1\nTry 'cranksheet --help'.\n").arg(error));
    // Parse errors and stray arguments alike end with status 2 and a pointer to --help.
    return {2};
}
