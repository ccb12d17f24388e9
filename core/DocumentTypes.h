#pragma once
// The document types of the program by resource number, and their document strings. Several
// types share a number (and so a menu and a title) and differ by their view.

#include <QString>
#include <span>

constexpr int kRideEditorType = 103;
constexpr int kCalendarType = 107;
constexpr int kYearStatsType = 108;
constexpr int kPlotType = 109;
constexpr int kRideListType = 110;
constexpr int kReportType = 111;
constexpr int kLifetimeStatsType = 132;

// The ride editor's view class, which tells its one window apart from the other windows of type
// 103.
constexpr char kRideEditorViewClass[] = "CCranksheetView";

// A document string: seven fields separated by new lines.
struct CDocumentString {
    QString windowTitle;
    QString docName; // the title part, also the name of an untitled document
    QString fileNewName;
    QString filterName;
    QString filterExt;
    QString regFileTypeId;
    QString regFileTypeName;

    static CDocumentString Parse(const QString& text);
    // The string with the type's resource number from the string table.
    static CDocumentString ForType(int resourceId);
};

struct DocumentTypeRow {
    int resourceId;
    const char* documentClass;
    const char* viewClass;
};

// The document types in the order the program creates them: the sixteen of the system, then the
// Service Due list.
std::span<const DocumentTypeRow> DocumentTypeRows();
