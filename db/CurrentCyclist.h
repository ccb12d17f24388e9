#pragma once
// The current cyclist's name, looked up by the ID the settings keep.

#include <QString>

class CAppState;

// Puts the name of the state's current cyclist from the Cyclist table of the data source into the
// state (empty when there is no such cyclist). A database error is shown and leaves the current
// cyclist as it was. False, with no current cyclist, when the table could not be walked and the
// engine gave no message.
bool LookupCurCyclist(CAppState& state,
                      const QString& connect = QStringLiteral("ODBC;DSN=Cranksheet"));
