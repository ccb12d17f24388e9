// The safe file writer: a file is replaced whole or not at all, whichever step fails.
#include "platform/SafeFile.h"
#include "tests/support/TempEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

using platform::CSafeFile;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as "(missing)", so it never matches expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The destructor turns failure injection off (-1), even when an ASSERT leaves a case early, so
// later cases and tests write normally.
struct WriteFailureOff {
    ~WriteFailureOff() { platform::SetWriteFailureAfter(-1, 0); }
};

} // namespace

TEST(SafeFile, ReplacesTheWholeFileKeepingItsPermissionsAndLinks) {
    TempEnvironment env;
    const QString path = env.FilePath(QStringLiteral("data.txt"));
    // The old content is longer than "new", so a tail of it would remain if the file were
    // rewritten in place and not replaced whole.
    WriteFile(path, "old content that is longer than the new one");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup);
    ASSERT_TRUE(platform::WriteFileSafely(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    // The owner-read, owner-write and group-read bits survive the replacement. Qt adds the User
    // flags because the test runs as the owner.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser |
                                            QFileDevice::ReadGroup);

    // A link is followed: its target gets the content and the link stays a link.
    const QString link = env.FilePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    CSafeFile file(link);
    ASSERT_TRUE(file.Open());
    // 1000 blocks of 100 bytes each, 'a' to 'z' in turn, come to the 100000 bytes checked below.
    for (int i = 0; i < 1000; ++i) // more than the writer buffers at once
        ASSERT_TRUE(file.Write(QByteArray(100, 'a' + i % 26)));
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(path).size(), 100000);
    // The folder holds only the environment's own entries and the two files, so no temporary file
    // was left and the link was not replaced by a plain file.
    EXPECT_EQ(FolderEntries(env.Root()), QStringList({"config", "data", "data.txt", "link.txt"}));
}

TEST(SafeFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* what;
        qint64 bytesBeforeFailure;
        bool atSync;
    };
    // Failure comes after 0, 150 or 70000 accepted bytes, or at the sync; the 70000 case fails
    // after the first buffer has already been written out.
    const Case cases[] = {
        {"the first write", 0, false},
        {"a write in the middle", 150, false},
        {"a write after the first buffer went out", 70000, false},
        {"the sync, with every write accepted", 10, true},
    };
    for (const Case& c : cases) {
        TempEnvironment env;
        WriteFailureOff off;
        const QString path = env.FilePath(QStringLiteral("settings.conf"));
        WriteFile(path, "the good file");
        platform::SetWriteFailureAfter(c.bytesBeforeFailure, ENOSPC, c.atSync);
        CSafeFile file(path);
        ASSERT_TRUE(file.Open()) << c.what;
        // The writes' results are ignored: whichever step failed, the failure must show at Commit.
        for (int i = 0; i < 100; ++i)
            file.Write(QByteArray(1000, 'x'));
        // Each case must end the same way: Commit refused, ENOSPC kept as the error, "disk full"
        // as the reason, the old content intact and no temporary file.
        EXPECT_FALSE(file.Commit()) << c.what;
        EXPECT_EQ(file.Error(), ENOSPC) << c.what;
        EXPECT_EQ(file.ErrorReason(), QStringLiteral("disk full")) << c.what;
        EXPECT_EQ(ReadFile(path), "the good file") << c.what;
        EXPECT_EQ(FolderEntries(env.Root()), QStringList({"config", "data", "settings.conf"}))
            << c.what;
    }
}

TEST(SafeFile, ReasonsNameTheFailure) {
    TempEnvironment env;
    QString reason;
    EXPECT_FALSE(
        platform::WriteFileSafely(env.FilePath(QStringLiteral("no/folder/file")), "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("no such file or directory"));
    EXPECT_FALSE(platform::SyncFileAndFolder(env.FilePath(QStringLiteral("missing")), &reason));
    EXPECT_EQ(reason, QStringLiteral("no such file or directory"));
    const QString present = env.FilePath(QStringLiteral("present"));
    WriteFile(present, "x");
    EXPECT_TRUE(platform::SyncFileAndFolder(present));
    // EDQUOT and ENOSPC both read as "disk full".
    EXPECT_EQ(platform::FileErrorReason(EDQUOT), QStringLiteral("disk full"));
    EXPECT_EQ(platform::FileErrorReason(EROFS), QStringLiteral("the disk is read-only"));
}

TEST(SafeFile, LeftoversOfAKilledWriteGoOnceTheyAreOld) {
    TempEnvironment env;
    const QString path = env.FilePath(QStringLiteral("data.txt"));
    WriteFile(path, "kept");
    // Only ".data.txt.old123" is both an old-style name for data.txt and an hour old, so it alone
    // goes on the first call. ".data.txt.new123" is fresh, ".data.txt.other" fits neither pattern,
    // and ".other.txt.old456" belongs to another file.
    const QStringList names = {".data.txt.old123", ".data.txt.new123", ".data.txt.other",
                               ".other.txt.old456"};
    for (const QString& name : names) {
        QFile file(env.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Opening for writing has created the empty file; only the names containing "old" are
        // dated back an hour.
        if (name.contains(QStringLiteral("old")))
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime);
    }
    platform::RemoveLeftoverTemporaryFiles(path);
    EXPECT_EQ(FolderEntries(env.Root()),
              QStringList({".data.txt.new123", ".data.txt.other", ".other.txt.old456", "config",
                           "data", "data.txt"}));
    // A file only one running program writes has every leftover removed.
    platform::RemoveLeftoverTemporaryFiles(path, platform::Leftovers::All);
    EXPECT_EQ(FolderEntries(env.Root()),
              QStringList({".data.txt.other", ".other.txt.old456", "config", "data", "data.txt"}));
}
