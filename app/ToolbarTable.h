#pragma once

#include <Qt>

#include <initializer_list>
#include <span>

// The toolbars in the order they are created, with their buttons (0 is a
// separator). Two places hold controls instead of buttons: the view list
// (Cmd::ViewComboPlace) and the entry field (Cmd::EntryFieldPlace).
struct ToolbarEntry {
    int id; // the bar id, also the View menu command that shows and hides it
    const char* title;
    Qt::ToolBarAreas allowedAreas;
    std::initializer_list<int> buttons;
};

std::span<const ToolbarEntry> ToolbarTable();
const ToolbarEntry* FindToolbar(int id);
