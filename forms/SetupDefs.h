#pragma once
// The tables that drive the setup lists and their edit dialogs. Every list is built the same way
// (open an ordered query, show the names, add, edit and delete through an edit dialog, re-read
// until the saved name shows); a list's row here says only what differs: its table and columns,
// its dialogs and controls, its texts.

#include "core/AppState.h"
#include "db/Schema.h"
#include "platform/Prompts.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <span>

namespace setup {

// The Delete button of most setup lists (a list may number its own).
constexpr int kDeleteButton = 1041;

// A message of the program: a string-table number, or the literal text of one that has none.
struct Message {
    int id = 0;
    const char* literal = nullptr;
    QString Text() const;
    // Shows the text in a message box captioned "Cranksheet", followed on its own line by the
    // detail (the engine's message of a failed query) when there is one.
    platform::MsgResult Show(const QString& detail = QString(),
                             platform::MsgIcon icon = platform::MsgIcon::None,
                             platform::MsgButtons buttons = platform::MsgButtons::Ok) const;
};

enum class FieldKind {
    Key,     // the row's key, read-only; a new row gets the hand-over key
    Name,    // the name column: at most 50 characters and no quote characters
    Text,    // free text of at most maxLength characters
    Measure, // a double stored in base units, shown and typed in the user's unit of unitKind
    Byte,    // a whole number from 0 to 255
    Integer, // a whole number within minimum..maximum
};

// One field of an edit dialog and the column it shows.
struct FieldDef {
    int controlId;
    const char* label;
    const char* column;
    FieldKind kind;
    int unitKind = -1;               // Measure: the unit kind whose label follows the field
    int unitLabelId = 0;             // the control number of that unit label
    const char* fixedUnit = nullptr; // a unit text that does not follow the settings
    const char* group = nullptr;     // the caption of the group box the field sits in
    const char* note = nullptr;      // a hint shown beside the field
    int maxLength = 0;               // Name and Text: the most characters the field takes
    Message tooLong{};               // shown when typing reaches maxLength
    double minimum = 0.0;            // the range of a typed number, in display units
    double maximum = 0.0;
};

struct EditDef {
    int dialogId;
    const char* caption;
    db::TableId table;
    HandOverKind kind;
    const char* nameColumn;
    std::span<const FieldDef> fields;
    Message newName;            // the name a new row starts with
    Message openFailed;         // the lookup query cannot be opened
    Message duplicate;          // the name is already listed
    Message emptyNameOnLeave;   // leaving the name field empty
    bool programKey;            // the program chooses a new row's key (hand-over new key)
    bool quotesAllowed = false; // the name may hold quote characters (it is always bound)
};

// A column of some table that holds keys of a list's table (a ride's course, a bike's usual fork,
// a log entry's item when its type column has the given value). A new row's key is above every
// key still held in such a column, so a new row never inherits a deleted one's rides, references
// or history.
struct KeyReference {
    db::TableId table;
    const char* column;
    const char* typeColumn = nullptr; // with typeValue: only the rows of that type count
    int typeValue = 0;
};

struct ListDef {
    int dialogId;
    const char* caption;
    int listId;
    int iconId;
    db::TableId table;
    HandOverKind kind;
    const char* listSql; // empty: the whole table
    const char* nameColumn;
    const char* rankColumn; // a sort order shown beside the name, or nullptr
    const char* keySql;     // the query whose last row gives the next key; nullptr: counter key
    std::span<const KeyReference> keyReferences; // where else keys of this table are kept
    bool hasSelect;                              // the list also chooses the current cyclist
    bool refreshAfterDelete; // Exit refreshes the windows when something was deleted
    Message openFailed;
    Message reReadAfterAdd;
    Message reReadAfterEdit;
    Message reOpenAfterDelete;
    Message deleteQuestion;
    platform::MsgButtons deleteButtons;
    Message typedIntoList; // typing into the closed list asks whether to add a new item
    const EditDef* edit;   // nullptr: the list's dialog is given an editor of its own
    int deleteButtonId = kDeleteButton;
    // A list with a sort order shows two columns in the list query's order instead of a drop-down
    // list: the name under this heading and the sort order under "Sort Order".
    const char* nameHeading = nullptr;
    const char* helpText = nullptr; // shown above the list
    // Shown in place of an empty list: how to add the first entry (a general hint when null).
    const char* emptyText = nullptr;
    // Removes the rows of other tables that belong to an entry (an item's service intervals), in
    // the transaction that deletes the entry; empty when nothing belongs to it.
    std::function<bool(const QSqlDatabase& db, qint32 key, QString* error)> deleteOwned{};
};

// The query of a table's rows whose column equals one bound value.
QString RowQuery(db::TableId table, const QString& column);

// The first key the program gives a table; later keys follow the highest one.
constexpr qint32 kFirstKey = 100;

// Control numbers every setup dialog shares.
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2; // "Exit" in the lists
constexpr int kEditButton = 1039;
constexpr int kAddNewButton = 1040;
constexpr int kSelectButton = 1142;
constexpr int kIdField = 1011;
constexpr int kNameField = 1006;

} // namespace setup
