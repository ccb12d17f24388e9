#pragma once
// The Edit menu: Undo, Cut, Copy and Paste act on the text field that has the focus, whichever
// window it is in (a line, a text box, the text of a spin box or of an editable drop-down list).
// Each is enabled only while it can do something there: Undo with something to undo, Cut and Copy
// with a selection (Cut and Paste not in a read-only field), Paste with text on the clipboard.

class CMainFrame;

void RegisterEditCommands(CMainFrame& frame);
