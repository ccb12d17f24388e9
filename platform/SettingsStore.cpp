#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

namespace {

// Inside QSettings a value is kept under "<key path>/=<value name>", so that a value and a subkey
// of the same name never meet; a key path segment never starts with '='.
constexpr QChar kValueMark = u'=';

QString NormalisedKey(const QString& key) {
    QString k = key;
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/'))
        k.remove(0, 1);
    while (k.endsWith(u'/'))
        k.chop(1);
    return k;
}

QString ValueKey(const QString& key, const QString& name) {
    QString k = NormalisedKey(key);
    return (k.isEmpty() ? QString() : k + u'/') + kValueMark + name;
}

QString Escaped(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == u'\n') {
            out += QStringLiteral("\\n");
            continue;
        }
        out += c;
    }
    return out;
}

// Reads a quoted string starting at pos (which holds the opening quote); returns the position
// after the closing quote, or -1 when the quote is never closed.
qsizetype ReadQuoted(const QString& line, qsizetype pos, QString& out) {
    out.clear();
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        QChar c = line[i];
        if (c == u'"')
            return i + 1;
        if (c == u'\\' && i + 1 < line.size()) {
            QChar n = line[++i];
            out += (n == u'n') ? QChar(u'\n') : n;
        } else {
            out += c;
        }
    }
    return -1;
}

// The file format: sections named by key path, lines "name"=dword:XXXXXXXX or "name"="text", and
// @ for a key's default value. A line that does not fit is skipped, so a damaged file still yields
// every value that can be read.
bool ReadStore(QIODevice& device, QSettings::SettingsMap& map) {
    QTextStream in(&device);
    in.setEncoding(QStringConverter::Utf8);
    QString section;
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = NormalisedKey(line.mid(1, line.size() - 2));
            inSection = !section.isEmpty() && !section.split(u'/').contains(QString());
            continue;
        }
        if (!inSection)
            continue;
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (line.startsWith(u'"')) {
            pos = ReadQuoted(line, 0, name);
            if (pos < 0)
                continue;
        } else {
            continue;
        }
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        const QString rest = line.mid(pos + 1);
        if (rest.startsWith(QStringLiteral("dword:"))) {
            bool ok = false;
            const quint32 n = rest.mid(6).toUInt(&ok, 16);
            if (ok && rest.size() <= 6 + 8)
                map.insert(ValueKey(section, name), QVariant(static_cast<qint32>(n)));
        } else if (rest.startsWith(u'"')) {
            QString text;
            const qsizetype end = ReadQuoted(rest, 0, text);
            if (end == rest.size())
                map.insert(ValueKey(section, name), QVariant(text));
        }
    }
    return true;
}

bool WriteStore(QIODevice& device, const QSettings::SettingsMap& map) {
    // Group the values by key path, keeping QSettings' (sorted) order.
    QString out;
    QString current;
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString& full = it.key();
        const qsizetype mark = full.lastIndexOf(QStringLiteral("/="));
        if (mark <= 0)
            continue;
        const QString key = full.left(mark);
        const QString name = full.mid(mark + 2);
        if (first || key != current) {
            if (!first)
                out += u'\n';
            QString shown = key;
            shown.replace(u'/', u'\\');
            out += u'[' + shown + QStringLiteral("]\n");
            current = key;
            first = false;
        }
        out += name.isEmpty() ? QStringLiteral("@") : u'"' + Escaped(name) + u'"';
        const QVariant& v = it.value();
        if (v.typeId() == QMetaType::Int) {
            out += QStringLiteral("=dword:%1\n")
                       .arg(static_cast<quint32>(v.toInt()), 8, 16, QChar(u'0'));
        } else {
            out += QStringLiteral("=\"") + Escaped(v.toString()) + QStringLiteral("\"\n");
        }
    }
    const QByteArray bytes = out.toUtf8();
    return device.write(bytes) == bytes.size();
}

QSettings::Format StoreFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadStore, WriteStore);
    return format;
}

} // namespace

QString SettingsFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Tallwyn"));
}

QString SettingsFilePath(SettingsTree tree) {
    return SettingsFolder() + (tree == SettingsTree::Machine
                                   ? QStringLiteral("/Cranksheet-machine.conf")
                                   : QStringLiteral("/Cranksheet.conf"));
}

CSettingsStore::CSettingsStore(SettingsTree tree) : m_tree(tree) {
    const QString path = SettingsFilePath(tree);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()) || !QFileInfo(info.absolutePath()).isDir())
        return;
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        return;
    m_settings = std::make_unique<QSettings>(path, StoreFormat());
    m_settings->setFallbacksEnabled(false);
    m_open = m_settings->status() == QSettings::NoError;
}

CSettingsStore::~CSettingsStore() = default;

std::optional<QString> CSettingsStore::ReadText(const QString& key, const QString& name) const {
    if (!m_open)
        return std::nullopt;
    const QVariant v = m_settings->value(ValueKey(key, name));
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<qint32> CSettingsStore::ReadNumber(const QString& key, const QString& name) const {
    if (!m_open)
        return std::nullopt;
    const QVariant v = m_settings->value(ValueKey(key, name));
    if (v.typeId() != QMetaType::Int)
        return std::nullopt;
    return v.toInt();
}

bool CSettingsStore::HasValue(const QString& key, const QString& name) const {
    return m_open && m_settings->contains(ValueKey(key, name));
}

bool CSettingsStore::Commit() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool CSettingsStore::WriteText(const QString& key, const QString& name, const QString& text) {
    if (!m_open || NormalisedKey(key).isEmpty())
        return false;
    m_settings->setValue(ValueKey(key, name), QVariant(text));
    return Commit();
}

bool CSettingsStore::WriteNumber(const QString& key, const QString& name, qint32 number) {
    if (!m_open || NormalisedKey(key).isEmpty())
        return false;
    m_settings->setValue(ValueKey(key, name), QVariant(number));
    return Commit();
}

bool CSettingsStore::DeleteValue(const QString& key, const QString& name) {
    if (!m_open)
        return false;
    m_settings->remove(ValueKey(key, name));
    return Commit();
}

bool CSettingsStore::DeleteKey(const QString& key) {
    const QString k = NormalisedKey(key);
    if (!m_open || k.isEmpty())
        return false;
    m_settings->remove(k);
    return Commit();
}

bool CSettingsStore::KeyExists(const QString& key) const {
    if (!m_open)
        return false;
    const QString k = NormalisedKey(key);
    m_settings->beginGroup(k);
    const bool any = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return any;
}

QStringList CSettingsStore::SubKeys(const QString& key) const {
    QStringList out;
    if (!m_open)
        return out;
    m_settings->beginGroup(NormalisedKey(key));
    out = m_settings->childGroups();
    m_settings->endGroup();
    return out;
}

QStringList CSettingsStore::ValueNames(const QString& key) const {
    QStringList out;
    if (!m_open)
        return out;
    m_settings->beginGroup(NormalisedKey(key));
    for (const QString& k : m_settings->childKeys())
        if (k.startsWith(kValueMark))
            out << k.mid(1);
    m_settings->endGroup();
    return out;
}

} // namespace platform
