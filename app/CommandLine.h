#pragma once
// The program's command line: --help and --version, answered on standard output before any window
// or display is needed. Qt's own options (-platform, -style, ...) are taken by the application
// object; anything else is refused on standard error.

#include <QStringList>
#include <optional>

// The program's name, organisation, version and desktop entry, for Qt and the command line.
void SetProgramIdentity();

// Before the application object: the exit code when --help or --version was asked for (the
// answer is printed), nothing when the program starts. Other arguments are left for later.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
// After the application object took Qt's options: an exit code (2, with a message) when an
// argument is left that the program does not know, nothing otherwise.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments);
