#pragma once
// The application commands that need no database: About, Font, Print Setup, the Edit menu and the
// help. They answer through the frame's router; the printer settings they change are those of the
// whole run.

#include <memory>

class CHelpCommands;
class CMainFrame;
class QPrinter;

class CShellCommands {
public:
    explicit CShellCommands(CMainFrame& frame);
    ~CShellCommands();

    QPrinter& Printer();
    CHelpCommands& Help() const { return *m_help; }

    // Font: the font chooser opened on the report font; on OK the font is stored in the
    // application state and every open window is refreshed.
    void ChooseReportFont();

private:
    void About();
    void PrintSetup();

    CMainFrame* m_frame;
    std::unique_ptr<QPrinter> m_printer;
    CHelpCommands* m_help; // owned by the frame
};
