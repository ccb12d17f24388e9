#pragma once
// A log kept on a database server that several computers share. The first computer pointed at an
// empty database lays the log down there (every table of the current layout, the program's own
// parts and the built-in lookup lists) and records in the database itself that it is ready and
// which program version made it; every later open, from that computer or another, finds the
// marks and only adds a part of the program's own that an earlier release did not have.

#include <QString>

namespace db {

// Readies the database of the connect string's data source. Two computers doing this at once are
// taken one after the other, so the log is laid down once. A creation cut off part way (the
// program killed, the server gone) is completed at the next open: the tables are made in one
// transaction, each list is seeded in one of its own, and the ready mark is written last.
// False with the engine's message in *error.
bool PrepareServerDatabase(const QString& connect, QString* error);

// The program version a ready server database records, empty when it has none.
QString ServerDatabaseVersion(const QString& connect, QString* error);

} // namespace db
