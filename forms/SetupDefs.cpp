#include "forms/SetupDefs.h"

#include "resources/StringTable.h"

namespace setup {

QString Message::Text() const {
    return literal ? QString::fromUtf8(literal) : LoadString(id);
}

platform::MsgResult Message::Show(const QString& detail, platform::MsgIcon icon,
                                  platform::MsgButtons buttons) const {
    QString text = Text();
    if (!detail.isEmpty())
        text += u'\n' + detail;
    return platform::MessageBox(text, icon, buttons);
}

QString RowQuery(db::TableId table, const QString& column) {
    // Table and column names come from the program's own tables, never from the user.
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
        .arg(db::TableDef::Quoted(db::Table(table).name), db::TableDef::Quoted(column));
}

} // namespace setup
