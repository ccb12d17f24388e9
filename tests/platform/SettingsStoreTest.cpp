// The settings store: typed values that survive a round trip through the file, damaged files that
// still yield what can be read, and a store that cannot be opened.
#include "platform/SettingsStore.h"
#include "platform/SafeFile.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

using platform::CSettingsStore;
using platform::SettingsTree;

namespace {

// Key paths use '/' here; the file itself writes them with backslashes, as the section header
// written below shows.
const QString kKey = QStringLiteral("Software/Tallwyn/Cranksheet/System Configuration");

// Unlike the other helpers, this one does not check how many bytes were written.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(SettingsStore, ValuesKeepTheirTypeAcrossObjects) {
    TempEnvironment env;
    // Backslash, quotes, a newline and non-ASCII letters must all come through the file unchanged.
    const QString tricky = QStringLiteral("C:\\Path \"quoted\"\nsecond line, äöü €");
    {
        CSettingsStore store(SettingsTree::User);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.WriteNumber(kKey, QStringLiteral("Database Version"), 3));
        EXPECT_TRUE(store.WriteNumber(kKey, QStringLiteral("Negative"), -13));
        EXPECT_TRUE(store.WriteText(kKey, QStringLiteral("Text"), tricky));
        // An empty value name is the key's default value, which is read back the same way.
        EXPECT_TRUE(store.WriteText(kKey, QString(), QStringLiteral("default value")));
        // A text that looks like a number in the file's own syntax must stay text.
        EXPECT_TRUE(store.WriteText(kKey, QStringLiteral("Looks Like A Number"),
                                    QStringLiteral("dword:00000005")));
    }
    // A fresh store object made after the first was destroyed can only have these values from the
    // file.
    CSettingsStore store(SettingsTree::User);
    EXPECT_EQ(store.ReadNumber(kKey, QStringLiteral("Database Version")), 3);
    EXPECT_EQ(store.ReadNumber(kKey, QStringLiteral("Negative")), -13);
    EXPECT_EQ(store.ReadText(kKey, QStringLiteral("Text")), tricky);
    EXPECT_EQ(store.ReadText(kKey, QString()), QStringLiteral("default value"));
    EXPECT_EQ(store.ReadText(kKey, QStringLiteral("Looks Like A Number")),
              QStringLiteral("dword:00000005"));
    // The wrong type reads as missing.
    EXPECT_FALSE(store.ReadText(kKey, QStringLiteral("Database Version")));
    EXPECT_FALSE(store.ReadNumber(kKey, QStringLiteral("Text")));
    EXPECT_FALSE(store.ReadNumber(kKey, QStringLiteral("Missing")));
    // The machine part is another file.
    CSettingsStore machine(SettingsTree::Machine);
    // The machine store reads its own file, so the user file's value is not found there.
    EXPECT_FALSE(machine.ReadNumber(kKey, QStringLiteral("Database Version")));
}

TEST(SettingsStore, KeysAndValuesAreListedAndRemoved) {
    TempEnvironment env;
    CSettingsStore store(SettingsTree::Machine);
    ASSERT_TRUE(store.WriteText(QStringLiteral("Classes/CLSID/{A}/InprocServer32"), QString(),
                                QStringLiteral("/lib/x.so")));
    ASSERT_TRUE(store.WriteText(QStringLiteral("Classes/CLSID/{A}/InprocServer32"),
                                QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")));
    ASSERT_TRUE(store.WriteText(QStringLiteral("Classes/CLSID/{A}/ProgID"), QString(),
                                QStringLiteral("X.Y")));
    ASSERT_TRUE(store.WriteText(QStringLiteral("Classes/Other"), QString(), QStringLiteral("o")));
    // Only the direct subkeys of {A} are listed, not deeper ones or the sibling "Classes/Other".
    EXPECT_EQ(store.SubKeys(QStringLiteral("Classes/CLSID/{A}")),
              QStringList({QStringLiteral("InprocServer32"), QStringLiteral("ProgID")}));
    // The default value appears as an empty name at the front of the list.
    EXPECT_EQ(store.ValueNames(QStringLiteral("Classes/CLSID/{A}/InprocServer32")),
              QStringList({QString(), QStringLiteral("ThreadingModel")}));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Classes/CLSID/{A}")));
    // Deleting {A} takes its subkeys with it and leaves "Classes/Other" in place.
    ASSERT_TRUE(store.DeleteKey(QStringLiteral("Classes/CLSID/{A}")));
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Classes/CLSID/{A}")));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Classes/Other")));
    ASSERT_TRUE(store.DeleteValue(QStringLiteral("Classes/Other"), QString()));
    EXPECT_FALSE(store.ReadText(QStringLiteral("Classes/Other"), QString()));
}

TEST(SettingsStore, AChangeMadeOutsideThisProcessIsReadAndKept) {
    TempEnvironment env;
    CSettingsStore store(SettingsTree::Machine);
    ASSERT_TRUE(store.WriteNumber(kKey, QStringLiteral("Ours"), 1));
    // A component server writes the file through its own copy of the store.
    ASSERT_TRUE(platform::WriteFileSafely(
        platform::SettingsFilePath(SettingsTree::Machine),
        "[Software\\Tallwyn\\Cranksheet\\System Configuration]\n\"Ours\"=dword:00000002\n"
        "\"Theirs\"=dword:00000003\n"));
    // The existing object rereads the changed file instead of keeping its own copy.
    EXPECT_EQ(store.ReadNumber(kKey, QStringLiteral("Ours")), 2);
    ASSERT_TRUE(store.WriteNumber(kKey, QStringLiteral("Later"), 4));
    CSettingsStore again(SettingsTree::Machine);
    // Its later write kept Theirs, so the write started from the file as it stood. The names are
    // listed sorted.
    EXPECT_EQ(again.ValueNames(kKey), QStringList({"Later", "Ours", "Theirs"}));
}

TEST(SettingsStore, DamagedFileYieldsWhatCanBeReadAndKeepsIt) {
    TempEnvironment env;
    QDir().mkpath(platform::SettingsFolder());
    // Lines before any section, an unclosed name, bad hex, 10 hex digits (too many for a dword),
    // unclosed text, a line with no '=', an empty section name and binary junk are all mixed with
    // valid lines.
    WriteFile(platform::SettingsFilePath(SettingsTree::User),
              QByteArray("garbage before any section\n"
                         "[Software\\Tallwyn\\Cranksheet\\System Configuration]\n"
                         "\"Good\"=dword:0000000a\n"
                         "\"Unclosed=dword:1\n"
                         "\"BadHex\"=dword:zz\n"
                         "\"TooLong\"=dword:1234567890\n"
                         "\"Text\"=\"fine\"\n"
                         "\"BadText\"=\"no end\n"
                         "no equals sign here\n"
                         "[]\n\"Orphan\"=dword:1\n") +
                  QByteArray("\x00\xff\xfe binary junk", 16));
    {
        CSettingsStore store(SettingsTree::User);
        ASSERT_TRUE(store.IsOpen());
        // dword:0000000a reads as 10.
        EXPECT_EQ(store.ReadNumber(kKey, QStringLiteral("Good")), 10);
        EXPECT_EQ(store.ReadText(kKey, QStringLiteral("Text")), QStringLiteral("fine"));
        // Each broken line reads as no value at all, not as a partial one.
        for (const char* bad : {"Unclosed", "BadHex", "TooLong", "BadText"})
            EXPECT_FALSE(store.HasValue(kKey, QString::fromLatin1(bad))) << bad;
        // Writing keeps every value that could be read.
        EXPECT_TRUE(store.WriteNumber(kKey, QStringLiteral("New"), 1));
    }
    CSettingsStore again(SettingsTree::User);
    EXPECT_EQ(again.ReadNumber(kKey, QStringLiteral("Good")), 10);
    // The values that could be read survived the write, and the new value was added to them.
    EXPECT_EQ(again.ReadNumber(kKey, QStringLiteral("New")), 1);
}

TEST(SettingsStore, LinesThatCannotBeReadStayInTheFileAsTheyWere) {
    TempEnvironment env;
    QDir().mkpath(platform::SettingsFolder());
    const QByteArray notUtf8 = "\"Start Time\"=\"9:15:00\xff\"";
    // \xff cannot be decoded as UTF-8; each line is stored with "\r\n" to check that line endings
    // are kept as well.
    const QByteArray unreadable[] = {"; a comment", notUtf8, "\"BadHex\"=dword:zz", "[]",
                                     "\"AfterBadSection\"=dword:1"};
    QByteArray file = "junk before any section\n"
                      "[Software\\Tallwyn\\Cranksheet\\System Configuration]\n"
                      "\"Good\"=dword:0000000a\n";
    for (const QByteArray& line : unreadable)
        file += line + "\r\n";
    WriteFile(platform::SettingsFilePath(SettingsTree::User), file);
    {
        CSettingsStore store(SettingsTree::User);
        // The undecodable line does not count as a value, so a new "Start Time" can be written
        // beside it.
        EXPECT_FALSE(store.HasValue(kKey, QStringLiteral("Start Time")));
        // A value under the "[]" section is unreadable, because that section cannot be read.
        EXPECT_FALSE(store.HasValue(kKey, QStringLiteral("AfterBadSection")));
        EXPECT_TRUE(store.WriteText(kKey, QStringLiteral("Start Time"), QStringLiteral("8:00:00")));
    }
    const QByteArray saved = ReadFile(platform::SettingsFilePath(SettingsTree::User));
    EXPECT_TRUE(saved.startsWith("junk before any section\n"));
    for (const QByteArray& line : unreadable)
        EXPECT_TRUE(saved.contains(line + "\r\n")) << line.constData();
    EXPECT_FALSE(saved.contains("\xEF\xBF\xBD")); // no replacement character
    CSettingsStore again(SettingsTree::User);
    // The new "Start Time" is the one read back, while the unreadable line with the same name
    // stays in the file unread.
    EXPECT_EQ(again.ReadText(kKey, QStringLiteral("Start Time")), QStringLiteral("8:00:00"));
    EXPECT_EQ(again.ReadNumber(kKey, QStringLiteral("Good")), 10);
    EXPECT_FALSE(again.HasValue(kKey, QStringLiteral("AfterBadSection")));
}

TEST(SettingsStore, UnusableFolderLeavesTheStoreClosed) {
    TempEnvironment env;
    // The settings folder's place is taken by a plain file.
    WriteFile(platform::SettingsFolder(), "not a folder");
    CSettingsStore store(SettingsTree::User);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.ReadNumber(kKey, QStringLiteral("Any")));
    EXPECT_FALSE(store.WriteNumber(kKey, QStringLiteral("Any"), 1));
}

TEST(SettingsStore, FullDiskLeavesBothFilesAsTheyWereAndSaysSoOnce) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    // SmallDisk is put at the settings folder, so both tree files are written on it.
    SmallDisk disk(platform::SettingsFolder());
    // Forty values in each tree give files of some size before the disk is filled.
    for (SettingsTree tree : {SettingsTree::User, SettingsTree::Machine}) {
        CSettingsStore store(tree);
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(store.WriteNumber(kKey, QStringLiteral("Value %1").arg(i), i));
    }
    const QByteArray user = ReadFile(platform::SettingsFilePath(SettingsTree::User));
    const QByteArray machine = ReadFile(platform::SettingsFilePath(SettingsTree::Machine));
    disk.Fill();
    for (SettingsTree tree : {SettingsTree::User, SettingsTree::Machine}) {
        CSettingsStore store(tree);
        // 8000 characters make the file larger than what it already uses, so the write needs room
        // the full disk lacks.
        EXPECT_FALSE(store.WriteText(kKey, QStringLiteral("Long"), QString(8000, u'x')));
        EXPECT_FALSE(store.WriteNumber(kKey, QStringLiteral("Value 1"), 100));
        // A failed write leaves the old value readable in the same object.
        EXPECT_EQ(store.ReadNumber(kKey, QStringLiteral("Value 1")), 1);
    }
    EXPECT_EQ(ReadFile(platform::SettingsFilePath(SettingsTree::User)), user);
    EXPECT_EQ(ReadFile(platform::SettingsFilePath(SettingsTree::Machine)), machine);
    // Four writes fail across two trees, yet only one prompt is shown.
    EXPECT_EQ(prompts.Texts(),
              QStringList(QStringLiteral("Your settings could not be saved: disk full")));
}

// A batch holds the writes of this process and writes each changed file once at its end; reads
// meanwhile see the held values. A batch whose write fails leaves the file as it was, says so,
// and the values read afterwards are those of the file.
TEST(SettingsStore, ABatchWritesEachChangedFileOnceAtItsEnd) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    const QString user = platform::SettingsFilePath(SettingsTree::User);
    const QString machine = platform::SettingsFilePath(SettingsTree::Machine);
    // A first write outside any batch gives the file a known content, kept in before.
    ASSERT_TRUE(CSettingsStore(SettingsTree::User).WriteNumber(kKey, QStringLiteral("A"), 1));
    const QByteArray before = ReadFile(user);
    {
        const platform::CSettingsBatch batch;
        {
            const platform::CSettingsBatch inner;
            // The inner batch ends here without writing anything, because an outer batch is still
            // open.
            EXPECT_TRUE(CSettingsStore(SettingsTree::User).WriteNumber(kKey, "A", 2));
        }
        EXPECT_TRUE(CSettingsStore(SettingsTree::User).WriteText(kKey, "B", "two"));
        EXPECT_EQ(ReadFile(user), before); // the inner batch left the writing to the outer
        // Reads during the batch see the held values, not the file.
        EXPECT_EQ(CSettingsStore(SettingsTree::User).ReadNumber(kKey, "A"), 2);
        EXPECT_EQ(CSettingsStore(SettingsTree::User).ReadText(kKey, "B"), QStringLiteral("two"));
        // Only the user tree changed, so the machine file is never created.
        EXPECT_FALSE(QFile::exists(machine));
    }
    // Both held values appear in one write at the end of the outer batch.
    EXPECT_TRUE(ReadFile(user).contains("\"A\"=dword:00000002\n\"B\"=\"two\"\n"));
    EXPECT_FALSE(QFile::exists(machine));

    const QByteArray written = ReadFile(user);
    {
        const platform::CSettingsBatch batch;
        EXPECT_TRUE(CSettingsStore(SettingsTree::User).WriteNumber(kKey, "A", 3));
        // Failure is set after the held write but before the batch ends, so only the end-of-batch
        // write meets it.
        platform::SetWriteFailureAfter(0, ENOSPC);
    }
    // Failure injection is turned off again so the reads and any later tests write normally.
    platform::SetWriteFailureAfter(-1, 0);
    EXPECT_EQ(ReadFile(user), written);
    // After the failed batch, the read gives the file's 2 and not the held 3.
    EXPECT_EQ(CSettingsStore(SettingsTree::User).ReadNumber(kKey, "A"), 2);
    // Only one prompt was shown in the whole test, so the successful first batch gave none.
    EXPECT_EQ(prompts.Texts(),
              QStringList(QStringLiteral("Your settings could not be saved: disk full")));
}
