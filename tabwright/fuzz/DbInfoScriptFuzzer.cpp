// Fuzzes the DB info file runner: each input is a script, run by a fresh DbUtils engine with its
// status log open against a scratch SQLite database reached through the data source "Fuzz". The
// database is emptied again after every input, so each run starts from the same state.
#include "platform/DataSource.h"
#include "platform/com/MessageSink.h"
#include "tabwright/DbUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct SScratch {
    QTemporaryDir dir;
    QString script, log, database;
};

SScratch* g_scratch = nullptr;

extern "C" void DropMessage(const char16_t*, const char16_t*, int) {}

// An input that names its own database file (DBQ) could reach any file on the machine.
bool NamesAFile(const std::uint8_t* data, std::size_t size) {
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    return text.toLower().contains("dbq");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    g_scratch = new SScratch;
    const QString root = g_scratch->dir.path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    g_scratch->script = root + QStringLiteral("/dbinfo.new");
    g_scratch->log = root + QStringLiteral("/status.txt");
    g_scratch->database = root + QStringLiteral("/Fuzz.mdb");
    QFile database(g_scratch->database);
    if (!database.open(QIODevice::WriteOnly) ||
        !platform::CreateDataSource(QStringLiteral("Fuzz"), g_scratch->database))
        std::abort();
    platform::com::InstallServerMessageSink(&DropMessage);
    // Loads the database driver once, so that its lasting allocations are not taken for leaks.
    SHORT ret = 0;
    tabwright::CDbUtils warmUp;
    warmUp.ConnToDbUsingDSN(QStringLiteral("ODBC;DSN=Fuzz"), ret);
    if (ret != 1)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (NamesAFile(data, size))
        return -1;
    QFile script(g_scratch->script);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        script.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    script.close();
    {
        tabwright::CDbUtils utils;
        utils.LogToFile(g_scratch->log, 1);
        SHORT ret = 0;
        utils.ExecuteDbInfoFile(g_scratch->script, ret);
        if (ret != 0 && ret != 1)
            std::abort();
        // A run that completes has closed its connection.
        if (ret == 1 && utils.IsConnected())
            std::abort();
        utils.CloseLogFile();
    }
    // An empty file is an empty SQLite database.
    if (!QFile::resize(g_scratch->database, 0))
        std::abort();
    return 0;
}
