#pragma once
// Where the program finds the two component servers and the upgrade scripts: beside the program in
// a build folder, or in the installed library folder (lib/cranksheet, named relative to the
// program's bin/ folder) after an install.

#include <QString>

// The folder holding Tabwright.so for a program that runs from programFolder.
QString ServerFolder(const QString& programFolder);
