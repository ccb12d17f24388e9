#pragma once
// The menus by number, the accelerator table of the main frame and the buttons of its toolbar, held
// as data. The main menu (102) is shown while no document window is open; each document type brings
// its own menu, which shares the main menu's popups, adds "&Window", printing and page setup, and
// the commands its view answers.

#include <QString>
#include <span>
#include <vector>

constexpr int kMainMenu = 102;
constexpr int kMainToolbar = 105;

struct MenuNode {
    enum class Kind {
        Item,       // a command of the command table
        Separator,  //
        Popup,      // a popup or submenu with its children
        WindowList, // the list of open document windows, filled when the popup opens
    };
    Kind kind = Kind::Item;
    int command = 0; // Item only
    QString text;    // the command's menu text, or the popup's title
    std::vector<MenuNode> children;
};

// The menu numbers that exist: the main menu and one per document type.
std::span<const int> MenuIds();
// The top-level popups of a menu, in order; empty for a number that is no menu.
std::vector<MenuNode> MenuLayout(int menuId);

struct Accelerator {
    const char* keys; // in the portable text form of a key sequence
    int command;
};
std::span<const Accelerator> Accelerators();

// The toolbar's commands from left to right; 0 stands for a separator.
std::span<const int> ToolbarCommands();
