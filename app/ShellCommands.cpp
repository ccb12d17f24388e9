/*
 * The constructor registers About, Font and Print Setup with the frame's command router and adds
 * the Edit commands, so the object must exist before those commands are routed. The printer is
 * shared by every print job of the run.
 */
#include "app/ShellCommands.h"

#include "app/AboutDlg.h"
#include "app/EditCommands.h"
#include "app/HelpCommands.h"
#include "app/MainFrame.h"
#include "core/AppState.h"
#include "core/ReportFontChoice.h"
#include "platform/Prompts.h"
#include "resources/Commands.h"

#include <QPrinter>

CShellCommands::CShellCommands(CMainFrame& frame)
    : m_frame(&frame), m_help(new CHelpCommands(frame)) {
    frame.RegisterAppCommand(kCmdAbout, [this] { About(); });
    frame.RegisterAppCommand(kCmdFont, [this] { ChooseReportFont(); });
    frame.RegisterAppCommand(kCmdPrintSetup, [this] { PrintSetup(); });
    RegisterEditCommands(frame);
}

CShellCommands::~CShellCommands() = default;

// The printer is created only on first use, in high resolution, and is kept so that Print Setup
// choices persist.
QPrinter& CShellCommands::Printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CShellCommands::About() {
    CAboutDlg dlg(m_frame);
    dlg.exec();
}

void CShellCommands::ChooseReportFont() {
    FontSettings& font = m_frame->AppState().Font();
    std::optional<platform::FontChoice> choice =
        platform::Prompts().ChooseFont(FontChoiceFromSettings(font));
    // Cancelling the font chooser leaves the font and the windows untouched.
    if (!choice)
        return;
    ApplyFontChoice(font, *choice);
    m_frame->RefreshAllWindows(true, true, true);
}

void CShellCommands::PrintSetup() {
    platform::Prompts().PrinterSetup(Printer());
}
