#pragma once
// Points the settings store (XDG_CONFIG_HOME) and the data folder (XDG_DATA_HOME) at fresh
// temporary folders for the lifetime of the object, and stands for a new run of the program (a
// failed settings save is reported again); it fixes nothing else.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempEnvironment {
public:
    TempEnvironment();
    ~TempEnvironment();
    TempEnvironment(const TempEnvironment&) = delete;
    TempEnvironment& operator=(const TempEnvironment&) = delete;

    QString Root() const { return m_dir.path(); }
    QString ConfigHome() const { return m_dir.path() + QStringLiteral("/config"); }
    QString DataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    // A path for a scratch file inside the temporary folder.
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig, m_oldData;
    bool m_hadConfig, m_hadData;
};
