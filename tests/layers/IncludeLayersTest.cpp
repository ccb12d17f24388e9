// The folders of the program stand in layers, and a folder includes only from the layers below it:
// platform/ and resources/ lowest, then core/, db/, the setup-list machinery in forms/, the
// features side by side (rides/, equipment/, reports/, setup/, conversions/, service/), and app/ on
// top, with main.cpp above it. reports/ stands in wings of its own: the page surfaces and the
// statistics engine at the base, the calendar, the table reports, the maintenance reports and the
// Service Due list on them, the charts over the table reports, and the launcher in reports/
// itself over them all. The
// two component servers, tabwright/ and measurix/, are libraries of
// their own built on platform/ alone; the program reaches them only through their interface
// headers. Every #include of a product source (tests/ and bench/ left out) is read against the
// table below, and each one that the table does not allow is named with its file and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// For each folder, the folders it may include besides itself. "." is the source root (main.cpp).
// A folder with a row of its own inside another ("reports/page") is a folder of its own; an arrow
// to the outer folder reaches its inner folders too.
using ArrowTable = std::map<QString, QStringList>;

const QStringList kLowest = {"platform", "resources"};
const QStringList kBelowDb = kLowest + QStringList{"core"};
const QStringList kBelowForms = kBelowDb + QStringList{"db"};
const QStringList kBelowFeatures = kBelowForms + QStringList{"forms"};
const QStringList kFeatures = {"rides", "equipment", "reports", "setup", "conversions", "service"};
const QStringList kReportBase = kBelowFeatures + QStringList{"reports/page", "reports/stats"};
const QStringList kReportWings = {"reports/calendar", "reports/tables", "reports/maint",
                                  "reports/charts", "reports/due"};

const ArrowTable kAllowed = {
    // The settings store names its registry keys by string-table texts.
    {"platform", {"resources"}},
    {"resources", {}},
    {"tabwright", {"platform"}},
    {"measurix", {"platform"}},
    {"core", kLowest},
    // The database upgrade drives the schema utility server through its interface.
    {"db", kBelowDb + QStringList{"tabwright"}},
    {"forms", kBelowForms},
    {"rides", kBelowFeatures},
    {"equipment", kBelowFeatures},
    {"reports", kReportBase + kReportWings},
    {"reports/page", kBelowFeatures},
    {"reports/stats", kBelowFeatures},
    {"reports/calendar", kReportBase},
    {"reports/tables", kReportBase},
    {"reports/maint", kReportBase},
    {"reports/due", kReportBase},
    // The charts draw the figures of the table reports.
    {"reports/charts", kReportBase + QStringList{"reports/tables"}},
    {"setup", kBelowFeatures},
    {"service", kBelowFeatures},
    // The conversion dialogs call the unit conversion server through its interface.
    {"conversions", kBelowFeatures + QStringList{"measurix"}},
    {"app", kBelowFeatures + kFeatures + QStringList{"measurix"}},
    {".", kBelowFeatures + kFeatures + QStringList{"app"}},
};

// Folders of the source tree that are not the product.
const QStringList kNotProduct = {"tests", "bench"};

const QStringList kSourceFilters = {"*.h", "*.hpp", "*.cpp", "*.cc"};

struct Scan {
    QStringList violations;       // "file:line: #include ... (why)"
    std::map<QString, int> files; // source files read, by folder
};

// The folder a path relative to the root belongs to: the longest folder of the table the path
// lies in, else its first part, or "." for a file at the root.
QString FolderOf(const QString& relative, const ArrowTable& allowed) {
    for (qsizetype slash = relative.lastIndexOf(u'/'); slash > 0;
         slash = relative.lastIndexOf(u'/', slash - 1)) {
        if (allowed.contains(relative.left(slash)))
            return relative.left(slash);
    }
    const qsizetype slash = relative.indexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : relative.left(slash);
}

// Whether an arrow of the row reaches the folder: to it, or to a folder it lies in.
bool Reaches(const QStringList& arrows, const QString& to) {
    for (const QString& arrow : arrows)
        if (to == arrow || to.startsWith(arrow + u'/'))
            return true;
    return false;
}

void CheckFile(const QDir& root, const QString& path, const ArrowTable& allowed, Scan& scan) {
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^">]+)[">])"));
    const QString relative = root.relativeFilePath(path);
    const QString folder = FolderOf(relative, allowed);
    ++scan.files[folder];
    const auto row = allowed.find(folder);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        scan.violations << relative + QStringLiteral(": cannot be read");
        return;
    }
    int line = 0;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine());
        ++line;
        const QRegularExpressionMatch m = include.match(text);
        if (!m.hasMatch())
            continue;
        const bool quoted = m.captured(1) == u'"';
        const QString target = m.captured(2);
        const QString to = target.contains(u'/') ? FolderOf(target, allowed) : QString();
        // A system or library header; a product folder written in angle brackets is still read.
        if (!quoted && !allowed.contains(to))
            continue;
        const QString where = QStringLiteral("%1:%2: #include %3%4%5")
                                  .arg(relative)
                                  .arg(line)
                                  .arg(m.captured(1), target, quoted ? "\"" : ">");
        if (to.isEmpty())
            scan.violations << where + QStringLiteral(" (names no folder)");
        else if (row == allowed.end())
            scan.violations << where + QStringLiteral(" (%1/ has no row in the table)").arg(folder);
        else if (to != folder && !Reaches(row->second, to))
            scan.violations << where + QStringLiteral(" (%1/ may not include %2/)").arg(folder, to);
    }
}

// Reads every source of the product below root: the files at the root and every folder that has a
// CMakeLists.txt of its own, but tests/ and bench/.
Scan CheckTree(const QString& rootPath, const ArrowTable& allowed) {
    Scan scan;
    const QDir root(rootPath);
    for (const QString& name : root.entryList(kSourceFilters, QDir::Files))
        CheckFile(root, root.filePath(name), allowed, scan);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kNotProduct.contains(name) || !QFile::exists(root.filePath(name + "/CMakeLists.txt")))
            continue;
        QDirIterator it(root.filePath(name), kSourceFilters, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            CheckFile(root, it.next(), allowed, scan);
    }
    return scan;
}

TEST(IncludeLayers, EveryIncludeFollowsTheFolderArrows) {
    const Scan scan = CheckTree(QStringLiteral(CRANKSHEET_SOURCE_DIR), kAllowed);
    EXPECT_TRUE(scan.violations.isEmpty()) << scan.violations.join(u'\n').toStdString();
    // The table speaks of the folders there are: each of its folders holds sources.
    for (const auto& [folder, arrows] : kAllowed)
        EXPECT_GT(scan.files.count(folder) ? scan.files.at(folder) : 0, 0)
            << folder.toStdString() << "/ is in the table but holds no source file";
}

TEST(IncludeLayers, NamesEachIncludeTheTableRefuses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& relative, const QByteArray& text) {
        QDir(dir.path()).mkpath(QFileInfo(relative).path());
        QFile f(dir.filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    for (const char* folder : {"db", "reports", "equipment", "extra", "app"})
        write(QString::fromLatin1(folder) + "/CMakeLists.txt", {});
    write("reports/Report.cpp", "#include \"reports/Report.h\"\n"
                                "#include \"db/ItemTypes.h\"\n"
                                "#include <QString>\n"
                                "  #  include \"equipment/ItemTypes.h\"\n"
                                "#include <equipment/Slots.h>\n"
                                "#include \"Local.h\"\n");
    write("db/Store.h", "#include \"reports/Report.h\"\n");
    // Wings of reports/: one on another's base, none beside or above it; from outside, an arrow
    // to reports/ reaches them all.
    write("reports/page/Page.h", "#include \"db/Store.h\"\n"
                                 "#include \"reports/charts/Chart.h\"\n");
    write("reports/charts/Chart.cpp", "#include \"reports/charts/Chart.h\"\n"
                                      "#include \"reports/page/Page.h\"\n"
                                      "#include \"reports/Report.h\"\n");
    write("equipment/Use.cpp", "#include \"reports/page/Page.h\"\n");
    write("app/Frame.cpp", "#include \"reports/charts/Chart.h\"\n");
    write("extra/Extra.cpp", "#include \"db/Store.h\"\n");
    write("tests/db/StoreTest.cpp", "#include \"reports/Report.h\"\n");
    write("notes/Loose.cpp", "#include \"reports/Report.h\"\n");

    const ArrowTable table = {{"db", {}},
                              {"reports", {"db"}},
                              {"reports/page", {"db"}},
                              {"reports/charts", {"reports/page"}},
                              {"equipment", {"db"}},
                              {"app", {"reports"}}};
    Scan scan = CheckTree(dir.path(), table);
    scan.violations.sort();
    EXPECT_EQ(scan.violations,
              QStringList({
                  "db/Store.h:1: #include \"reports/Report.h\" (db/ may not include reports/)",
                  "equipment/Use.cpp:1: #include \"reports/page/Page.h\" (equipment/ may not "
                  "include reports/page/)",
                  "extra/Extra.cpp:1: #include \"db/Store.h\" (extra/ has no row in the table)",
                  "reports/Report.cpp:4: #include \"equipment/ItemTypes.h\" (reports/ may not "
                  "include equipment/)",
                  "reports/Report.cpp:5: #include <equipment/Slots.h> (reports/ may not include "
                  "equipment/)",
                  "reports/Report.cpp:6: #include \"Local.h\" (names no folder)",
                  "reports/charts/Chart.cpp:3: #include \"reports/Report.h\" (reports/charts/ may "
                  "not include reports/)",
                  "reports/page/Page.h:2: #include \"reports/charts/Chart.h\" (reports/page/ may "
                  "not include reports/charts/)",
              }));
}

} // namespace
