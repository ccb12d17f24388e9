#pragma once
// The everyday jobs run from the command line without a display: --export of the rides, the
// equipment or the maintenance log to a CSV file, --import of ride files and CSV ride logs,
// --backup of the database. Each takes the program's instance lock for its run, so that it never
// works beside a running program. One line per file imported; exit status 0 when all went well,
// 1 when anything was refused or failed, 2 for a command line that cannot be run, 3 while the
// program (or another job) runs.

#include <QStringList>
#include <functional>
#include <optional>

class CUnitPrefs;
struct ImportRow;

class QCommandLineParser;

// Adds the jobs' options to the program's command line.
void AddJobOptions(QCommandLineParser& parser);

// Runs the job the parsed command line names, printing on standard output and standard error;
// its exit status, or none when the command line names no job.
std::optional<int> RunCommandJob(const QCommandLineParser& parser);

// The import of --import: the ride files and CSV ride logs of `paths` (folders searched) stored
// for the cyclist with the equipment of the cyclist's last ride, each ride in its own
// transaction. `fileDone` is told each file's line once its rides are stored ("stored",
// "duplicate", "refused: reason"), `rideStored` each ride once it is committed. *refused tells
// whether any ride or file was refused; false with the engine's message when the log cannot be
// read.
bool ImportRideFiles(const QStringList& paths, qint64 cyclistId, const CUnitPrefs& units,
                     const std::function<void(const QString& line)>& fileDone,
                     const std::function<void(const ImportRow& row)>& rideStored, bool* refused,
                     QString* error);
