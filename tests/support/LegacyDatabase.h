#pragma once
// Test fixtures of the older database layouts: a file with the tables and columns of layout
// version 1 or 2, as earlier releases of the program created them.

#include <QString>

// Creates the file; false with *error when it cannot.
bool CreateLegacyDatabase(const QString& path, int version, QString* error);
