#pragma once
// The program's command line, read before any window or display is needed: --help and --version
// are answered on standard output, --due prints the Service Due list there (its errors go to
// standard error with exit status 1), an option the program does not know is refused on standard
// error with exit status 2. Qt's own options (-platform, -style, ...) are let through for the
// application object.

#include <optional>

// The program's name, organisation, version and desktop entry, for Qt and the command line.
void SetProgramIdentity();

struct CommandLineChoice {
    // Set when the command line was answered (--help, --version, --due: 0; --due failing: 1) or
    // refused (2, with a message): the program ends with it.
    std::optional<int> exitCode;
    // --timing: the milliseconds of each start-up step go to standard error.
    bool timing = false;
};

// Before the application object, so that neither an answer nor a refusal needs a display.
CommandLineChoice AnswerCommandLine(int argc, char* argv[]);
