// cranksheet-demo-db [--replace] <file> [rides] [cyclists] [years] [variant]: writes a
// demonstration database filled with a generated ride log. An existing file is replaced only with
// --replace; the new database is built beside it and moved into place when complete, so a failure
// leaves the old one as it was.
#include "bench/RideLogGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <iterator>
#include <optional>

namespace {

struct Options {
    QString path;
    RideLogParams params;
    bool replace = false;
};

// The options of the command line; nothing, with the exit code, when nothing is to be written
// (--help, or arguments that are not usable: the usage goes with the error).
std::optional<Options> ParseArguments(int* exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a demonstration database filled with a generated ride log.\n"
        "The program makes its own database at its first start; to fill that one, quit the "
        "program and give --replace."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("Replace the file when it exists (quit the program first)."));
    parser.addOptions({help, replace});

    Options o;
    int variant = int(o.params.variant);
    const struct {
        const char* name;
        const char* text;
        int lowest;
        int* value;
    } numbers[] = {{"rides", "How many rides (at least 0).", 0, &o.params.rides},
                   {"cyclists", "How many cyclists (at least 1).", 1, &o.params.cyclists},
                   {"years", "Over how many years (at least 1).", 1, &o.params.years},
                   {"variant", "Which of the logs of that size (at least 0).", 0, &variant}};
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database to write."));
    for (const auto& n : numbers)
        parser.addPositionalArgument(QLatin1String(n.name), QLatin1String(n.text),
                                     QStringLiteral("[%1]").arg(QLatin1String(n.name)));

    QString error;
    if (!parser.parse(QCoreApplication::arguments())) {
        error = parser.errorText();
    } else if (!parser.isSet(help)) {
        const QStringList args = parser.positionalArguments();
        if (args.isEmpty() || args.size() > 1 + qsizetype(std::size(numbers)))
            error = QStringLiteral("Give the file and at most four numbers.");
        for (qsizetype i = 1; error.isEmpty() && i < args.size(); ++i) {
            bool ok = false;
            const int n = args[i].toInt(&ok);
            if (!ok || n < numbers[i - 1].lowest)
                error = QStringLiteral("rides, cyclists, years and variant must be whole numbers "
                                       "(at least 0, 1, 1 and 0)");
            else
                *numbers[i - 1].value = n;
        }
        o.params.variant = quint32(variant);
        if (error.isEmpty())
            o.path = QDir::cleanPath(args[0]);
    }
    if (error.isEmpty() && parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        *exitCode = 0;
        return std::nullopt;
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
        *exitCode = 2;
        return std::nullopt;
    }
    o.replace = parser.isSet(replace);
    return o;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    const std::optional<Options> options = ParseArguments(&exitCode);
    if (!options)
        return exitCode;
    const QFileInfo target(options->path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    if (target.exists() && !options->replace) {
        std::fprintf(stderr,
                     "The file %s already exists. Give --replace to replace it (quit Cranksheet "
                     "first when it is the program's database).\n",
                     qPrintable(shown));
        return 1;
    }
    // Built beside the target under a name of its own, then moved over it in one step.
    const QString building =
        target.absolutePath() + QStringLiteral("/.%1.demo.tmp").arg(target.fileName());
    for (const char* suffix : {"", "-journal"})
        QFile::remove(building + QLatin1String(suffix));
    QString error;
    RideLogSummary s;
    if (!CRideLogGenerator::CreateDatabase(building, options->params, &error, &s)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // A journal beside the old file belongs to it, never to the new one.
    QFile::remove(target.absoluteFilePath() + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(building).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        std::fprintf(stderr, "Cannot put the database in place as %s\n", qPrintable(shown));
        QFile::remove(building);
        return 1;
    }
    std::printf("%s: %d rides (%d to %d) of %d cyclists; %d bikes, %d forks, %d wheels, %d tires, "
                "%d cassettes, %d courses, %d maintenance entries\n",
                qPrintable(shown), s.rides, s.firstRideId, s.lastRideId, s.cyclists, s.bikes,
                s.forks, s.wheels, s.tires, s.cassettes, s.courses, s.maintenance);
    return 0;
}
