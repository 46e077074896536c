#pragma once

#include <QStyle>

#include <span>

// One command as menus and toolbars show it. Menus are built in table order:
// a row goes into the menu its path names ("&View/&Toolbars" is a submenu),
// a row with id 0 is a separator there. The prompt is the fly-by help shown
// in the status bar, then "\n" and the tooltip.
struct CommandEntry {
    int id;
    const char* menu;     // nullptr: on no menu (toolbar only, or routed by number)
    const char* text;     // menu text with its "&" mnemonic
    const char* shortcut; // QKeySequence text, or nullptr
    const char* prompt;   // "fly-by help\ntooltip"
    int icon;             // a QStyle::StandardPixmap, or -1 for a text button
    bool checkable;
};

std::span<const CommandEntry> CommandTable();
// The row of a command, or nullptr.
const CommandEntry* FindCommand(int id);
// The two parts of a prompt.
QString CommandStatusPrompt(const CommandEntry& entry);
QString CommandToolTip(const CommandEntry& entry);
