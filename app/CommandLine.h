#pragma once
// The program's command line, read before any window or display is needed: --help and --version
// are answered on standard output, an option the program does not know is refused on standard
// error with exit status 2. Qt's own options (-platform, -style, ...) are let through for the
// application object.

#include <optional>

// The program's name, organisation, version and desktop entry, for Qt and the command line.
void SetProgramIdentity();

// Before the application object: the exit code when the command line was answered (--help,
// --version: 0) or refused (2, with a message); nothing when the program starts.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
