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
    return platform::MessageBox(text, QStringLiteral("Cranksheet"), icon, buttons);
}

} // namespace setup
