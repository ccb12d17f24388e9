#include "platform/SettingsStore.h"

#include "platform/Prompts.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QVariant>
#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace platform {

namespace {

QString NormalisedKey(const QString& key) {
    QString k = key;
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/'))
        k.remove(0, 1);
    while (k.endsWith(u'/'))
        k.chop(1);
    return k;
}

QString Escaped(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == u'\n' || c == u'\r') {
            out += c == u'\n' ? QStringLiteral("\\n") : QStringLiteral("\\r");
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
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += c;
        }
    }
    return -1;
}

// The identity of the file a model was read from: a rewrite puts a new file in place, so its
// inode changes even within one tick of the clock.
struct SFileStamp {
    bool exists = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, modifiedNs = 0;
    bool operator==(const SFileStamp&) const = default;
};

// False with errno when the file is there but cannot be looked at.
bool StampOf(const QString& path, SFileStamp& stamp) {
    stamp = SFileStamp();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

} // namespace

// The file format: sections named by key path, lines "name"=dword:XXXXXXXX or "name"="text", and
// @ for a key's default value. A line that cannot be read (not UTF-8, not of that form, or in no
// section) is kept verbatim after the values of the section it stood in, so writing the file
// loses nothing and rewrites nothing the program did not understand.
struct CSettingsStore::SFileModel {
    std::map<QString, std::map<QString, QVariant>> values; // by key path, then by value name
    QList<QByteArray> keptAtTop;
    std::map<QString, QList<QByteArray>> keptAfter; // by key path
    SFileStamp stamp;

    void Parse(const QByteArray& bytes);
    QByteArray Serialised() const;
    void RemoveKey(const QString& key);
};

namespace {

bool ParseValueLine(const QString& line, QString& name, QVariant& value) {
    qsizetype pos = 0;
    name.clear();
    if (line.startsWith(u'@')) {
        pos = 1;
    } else if (line.startsWith(u'"')) {
        pos = ReadQuoted(line, 0, name);
        if (pos < 0)
            return false;
    } else {
        return false;
    }
    if (pos >= line.size() || line[pos] != u'=')
        return false;
    const QString rest = line.mid(pos + 1);
    if (rest.startsWith(QStringLiteral("dword:"))) {
        bool ok = false;
        const quint32 n = rest.mid(6).toUInt(&ok, 16);
        if (!ok || rest.size() > 6 + 8)
            return false;
        value = QVariant(static_cast<qint32>(n));
        return true;
    }
    if (!rest.startsWith(u'"'))
        return false;
    QString text;
    if (ReadQuoted(rest, 0, text) != rest.size())
        return false;
    value = QVariant(text);
    return true;
}

} // namespace

void CSettingsStore::SFileModel::Parse(const QByteArray& bytes) {
    values.clear();
    keptAtTop.clear();
    keptAfter.clear();
    QList<QByteArray>* kept = &keptAtTop;
    QString section;
    bool inSection = false;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& raw = lines[i];
        QByteArrayView view(raw);
        if (i == 0 && view.startsWith("\xEF\xBB\xBF"))
            view = view.sliced(3);
        if (view.endsWith('\r'))
            view.chop(1);
        // Decoded strictly: a replacement character would be written back in place of the
        // user's bytes.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = decoder(view);
        if (decoder.hasError()) {
            kept->append(raw);
            continue;
        }
        const QString line = decoded.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString key = NormalisedKey(line.mid(1, line.size() - 2));
            inSection = !key.isEmpty() && !key.split(u'/').contains(QString());
            if (inSection) {
                section = key;
                kept = &keptAfter[key];
            } else {
                kept->append(raw);
            }
            continue;
        }
        QString name;
        QVariant value;
        if (inSection && ParseValueLine(line, name, value))
            values[section][name] = value;
        else
            kept->append(raw);
    }
    // A section that held nothing readable needs no entry of its own.
    std::erase_if(keptAfter, [](const auto& entry) { return entry.second.isEmpty(); });
}

QByteArray CSettingsStore::SFileModel::Serialised() const {
    QByteArray out;
    for (const QByteArray& line : keptAtTop)
        out += line + '\n';
    std::set<QString> keys;
    for (const auto& entry : values)
        keys.insert(entry.first);
    for (const auto& entry : keptAfter)
        keys.insert(entry.first);
    for (const QString& key : keys) {
        if (!out.isEmpty())
            out += '\n';
        QString shown = key;
        shown.replace(u'/', u'\\');
        QString text = u'[' + shown + QStringLiteral("]\n");
        if (const auto found = values.find(key); found != values.end()) {
            for (const auto& [name, value] : found->second) {
                text += name.isEmpty() ? QStringLiteral("@") : u'"' + Escaped(name) + u'"';
                if (value.typeId() == QMetaType::Int)
                    text += QStringLiteral("=dword:%1\n")
                                .arg(static_cast<quint32>(value.toInt()), 8, 16, QChar(u'0'));
                else
                    text +=
                        QStringLiteral("=\"") + Escaped(value.toString()) + QStringLiteral("\"\n");
            }
        }
        out += text.toUtf8();
        if (const auto found = keptAfter.find(key); found != keptAfter.end())
            for (const QByteArray& line : found->second)
                out += line + '\n';
    }
    return out;
}

void CSettingsStore::SFileModel::RemoveKey(const QString& key) {
    const auto inside = [&key](const auto& entry) {
        return entry.first == key || entry.first.startsWith(key + u'/');
    };
    std::erase_if(values, inside);
    std::erase_if(keptAfter, inside);
}

namespace {

bool g_saveFailureShown = false;

// The newest content of each file as this process knows it, shared by every store object of
// that file (each access makes its own object): one object sees what another wrote at once,
// and a file is parsed again only when something outside this process changed it.
std::mutex g_latestMutex;
QHash<QString, std::shared_ptr<const CSettingsStore::SFileModel>>& LatestModels() {
    static QHash<QString, std::shared_ptr<const CSettingsStore::SFileModel>> models;
    return models;
}

// Files whose changes a CSettingsBatch holds, and how deep the batches are.
int g_batchDepth = 0;
QSet<QString> g_heldFiles;

void ReportSaveFailure(const QString& reason) {
    if (g_saveFailureShown)
        return;
    g_saveFailureShown = true;
    ShowError(QStringLiteral("Your settings could not be saved: %1").arg(reason));
}

} // namespace

namespace {

// Writes every file a batch held; false when one of them could not be written (reported).
bool WriteHeldFiles() {
    QSet<QString> held;
    {
        const std::lock_guard<std::mutex> guard(g_latestMutex);
        std::swap(held, g_heldFiles);
    }
    bool allSaved = true;
    for (const QString& path : std::as_const(held)) {
        std::shared_ptr<const CSettingsStore::SFileModel> model;
        {
            const std::lock_guard<std::mutex> guard(g_latestMutex);
            model = LatestModels().value(path);
        }
        if (!model)
            continue;
        QString reason;
        auto written = std::make_shared<CSettingsStore::SFileModel>(*model);
        const bool saved = WriteFileSafely(path, written->Serialised(), &reason);
        if (saved)
            StampOf(path, written->stamp);
        {
            const std::lock_guard<std::mutex> guard(g_latestMutex);
            if (saved)
                LatestModels()[path] = std::move(written);
            else
                LatestModels().remove(path); // what the file holds is read again at the next use
        }
        if (!saved) {
            ReportSaveFailure(reason);
            allSaved = false;
        }
    }
    return allSaved;
}

} // namespace

CSettingsBatch::CSettingsBatch() {
    ++g_batchDepth;
}

CSettingsBatch::~CSettingsBatch() {
    Commit();
}

bool CSettingsBatch::Commit() {
    if (!m_holding)
        return true;
    m_holding = false;
    if (--g_batchDepth > 0)
        return true;
    return WriteHeldFiles();
}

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

void ResetSettingsSaveReport() {
    g_saveFailureShown = false;
}

CSettingsStore::CSettingsStore(SettingsTree tree) : m_tree(tree), m_path(SettingsFilePath(tree)) {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()) || !QFileInfo(info.absolutePath()).isDir())
        return;
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        return;
    {
        // What a write killed halfway left behind goes at the first use in a run.
        static QSet<QString> tidied;
        const std::lock_guard<std::mutex> guard(g_latestMutex);
        if (!tidied.contains(m_path)) {
            tidied.insert(m_path);
            RemoveLeftoverTemporaryFiles(m_path);
        }
    }
    m_open = Refresh();
}

CSettingsStore::~CSettingsStore() = default;

bool CSettingsStore::Refresh(int* error) const {
    SFileStamp now;
    if (!StampOf(m_path, now)) {
        if (error)
            *error = errno;
        return false;
    }
    const std::lock_guard<std::mutex> guard(g_latestMutex);
    std::shared_ptr<const SFileModel>& latest = LatestModels()[m_path];
    if (latest && (latest->stamp == now || g_heldFiles.contains(m_path))) {
        m_model = latest;
        return true;
    }
    QByteArray bytes;
    if (now.exists) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = EACCES;
            return false;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            if (error)
                *error = EIO;
            return false;
        }
    }
    auto model = std::make_shared<SFileModel>();
    model->Parse(bytes);
    model->stamp = now;
    latest = m_model = model;
    return true;
}

bool CSettingsStore::Change(const std::function<bool(SFileModel&)>& edit) {
    if (!m_open)
        return false;
    int error = 0;
    // A file that cannot be read is never written over with what this object remembers of it.
    if (!Refresh(&error)) {
        ReportSaveFailure(FileErrorReason(error));
        return false;
    }
    SFileModel next = *m_model;
    if (!edit(next))
        return true;
    if (g_batchDepth > 0) {
        // Written when the batch ends; the stamp stays that of the file on the disk.
        m_model = std::make_shared<const SFileModel>(std::move(next));
        const std::lock_guard<std::mutex> guard(g_latestMutex);
        LatestModels()[m_path] = m_model;
        g_heldFiles.insert(m_path);
        return true;
    }
    QString reason;
    if (!WriteFileSafely(m_path, next.Serialised(), &reason)) {
        ReportSaveFailure(reason);
        return false;
    }
    StampOf(m_path, next.stamp);
    m_model = std::make_shared<const SFileModel>(std::move(next));
    const std::lock_guard<std::mutex> guard(g_latestMutex);
    LatestModels()[m_path] = m_model;
    return true;
}

std::optional<QString> CSettingsStore::ReadText(const QString& key, const QString& name) const {
    const QVariant v = Value(key, name);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<qint32> CSettingsStore::ReadNumber(const QString& key, const QString& name) const {
    const QVariant v = Value(key, name);
    if (v.typeId() != QMetaType::Int)
        return std::nullopt;
    return v.toInt();
}

bool CSettingsStore::HasValue(const QString& key, const QString& name) const {
    return Value(key, name).isValid();
}

QVariant CSettingsStore::Value(const QString& key, const QString& name) const {
    if (!m_open)
        return QVariant();
    Refresh();
    const auto section = m_model->values.find(NormalisedKey(key));
    if (section == m_model->values.end())
        return QVariant();
    const auto value = section->second.find(name);
    return value == section->second.end() ? QVariant() : value->second;
}

bool CSettingsStore::WriteValue(const QString& key, const QString& name, const QVariant& value) {
    const QString k = NormalisedKey(key);
    if (k.isEmpty())
        return false;
    return Change([&](SFileModel& model) {
        QVariant& stored = model.values[k][name];
        if (stored.typeId() == value.typeId() && stored == value)
            return false;
        stored = value;
        return true;
    });
}

bool CSettingsStore::WriteText(const QString& key, const QString& name, const QString& text) {
    return WriteValue(key, name, QVariant(text));
}

bool CSettingsStore::WriteNumber(const QString& key, const QString& name, qint32 number) {
    return WriteValue(key, name, QVariant(number));
}

bool CSettingsStore::DeleteValue(const QString& key, const QString& name) {
    const QString k = NormalisedKey(key);
    return Change([&](SFileModel& model) {
        const auto section = model.values.find(k);
        if (section == model.values.end() || section->second.erase(name) == 0)
            return false;
        if (section->second.empty())
            model.values.erase(section);
        return true;
    });
}

bool CSettingsStore::DeleteKey(const QString& key) {
    const QString k = NormalisedKey(key);
    if (k.isEmpty())
        return false;
    return Change([&](SFileModel& model) {
        const SFileModel before = model;
        model.RemoveKey(k);
        return model.values != before.values || model.keptAfter != before.keptAfter;
    });
}

bool CSettingsStore::KeyExists(const QString& key) const {
    if (!m_open)
        return false;
    Refresh();
    const QString k = NormalisedKey(key);
    for (const auto& entry : m_model->values)
        if (k.isEmpty() || entry.first == k || entry.first.startsWith(k + u'/'))
            return true;
    return false;
}

QStringList CSettingsStore::SubKeys(const QString& key) const {
    if (!m_open)
        return {};
    Refresh();
    const QString k = NormalisedKey(key);
    const QString prefix = k.isEmpty() ? QString() : k + u'/';
    std::set<QString> names;
    for (const auto& entry : m_model->values)
        if (entry.first.startsWith(prefix) && entry.first.size() > prefix.size())
            names.insert(entry.first.mid(prefix.size()).section(u'/', 0, 0));
    return QStringList(names.begin(), names.end());
}

QStringList CSettingsStore::ValueNames(const QString& key) const {
    QStringList out;
    if (!m_open)
        return out;
    Refresh();
    const auto section = m_model->values.find(NormalisedKey(key));
    if (section != m_model->values.end())
        for (const auto& entry : section->second)
            out << entry.first;
    return out;
}

} // namespace platform
