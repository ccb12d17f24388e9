#pragma once
// The five schema commands of a DB info file, which are also methods of DbUtilsObj: the script
// keyword, how many argument lines follow it, the statement built from them and the two status
// lines. The argument lines are pasted in as they stand (the scripts are written in the database's
// own dialect); nothing but the fixed words and single blanks is added. In the texts %1 is the
// first argument (the table) and %2 the second (the column definition or name); both are filled in
// one pass, so an argument holding "%2" stays as it is.

#include <QString>
#include <array>
#include <span>

namespace tabwright {

enum class ESchemaCommand { NewTable, RemoveTable, NewField, AlterField, RemoveField };

struct SSchemaCommand {
    ESchemaCommand command;
    const char* keyword; // compared exactly, with case, against a whole line
    int argumentCount;
    const char* statement;
    const char* doneLine;
    const char* failedLine;
};

inline constexpr std::array<SSchemaCommand, 5> kSchemaCommands = {{
    {ESchemaCommand::NewTable, "new table", 1, "CREATE TABLE %1", "Table - %1 - was created",
     "Exception thrown while creating - %1 - table."},
    {ESchemaCommand::RemoveTable, "remove table", 1, "DROP TABLE %1", "Table - %1 - was removed",
     "Exception thrown while removing - %1 - table."},
    {ESchemaCommand::NewField, "new field", 2, "ALTER TABLE %1 ADD %2",
     "Field - %2 - added to Table - %1", "Exception thrown while adding - %2 - to Table - %1"},
    {ESchemaCommand::AlterField, "alter field", 2, "ALTER TABLE %1 ALTER %2",
     "Field - %2 - altered in Table - %1", "Exception thrown while altering - %2 - in Table - %1"},
    {ESchemaCommand::RemoveField, "remove field", 2, "ALTER TABLE %1 DROP %2",
     "Field - %2 - removed from Table - %1",
     "Exception thrown while removing - %2 - from Table - %1"},
}};
static_assert([] {
    for (std::size_t i = 0; i < kSchemaCommands.size(); ++i)
        if (static_cast<std::size_t>(kSchemaCommands[i].command) != i)
            return false;
    return true;
}());

inline const SSchemaCommand& SchemaCommand(ESchemaCommand command) {
    return kSchemaCommands[static_cast<std::size_t>(command)];
}

// The command whose keyword is exactly the line, or null.
inline const SSchemaCommand* FindSchemaKeyword(const QString& line) {
    for (const SSchemaCommand& c : kSchemaCommands)
        if (line == QLatin1String(c.keyword))
            return &c;
    return nullptr;
}

// One of the texts above with the arguments filled in.
inline QString FillSchemaText(const char* text, std::span<const QString> args) {
    const QString pattern = QString::fromLatin1(text);
    return args.size() == 1 ? pattern.arg(args[0]) : pattern.arg(args[0], args[1]);
}

} // namespace tabwright
