/*
 * Keeps the program's toolbars in one constant table, handed out whole by ToolbarTable or one row
 * at a time by FindToolbar.
 */
#include "app/ToolbarTable.h"

#include "app/CommandIds.h"

namespace {

// The table is static, so the span and pointers handed out, and the button lists behind them, stay
// valid while the program runs.
const ToolbarEntry kToolbars[] = {
    {Cmd::BarStandard,
     "Standard",
     Qt::AllToolBarAreas,
     {Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, 0, Cmd::EditUndo, Cmd::EditRedo, 0, Cmd::EditFind, 0,
      Cmd::Help}},
    {Cmd::BarArrange,
     "Arrange",
     Qt::AllToolBarAreas,
     {Cmd::SummaryLeft, Cmd::SummaryCenter, Cmd::SummaryRight, Cmd::SummaryStretch, 0, Cmd::AlignConnectors}},
    {Cmd::BarOutline, "Outline", Qt::AllToolBarAreas, {Cmd::Outdent, Cmd::Indent}},
    {Cmd::BarViews,
     "Views",
     Qt::TopToolBarArea | Qt::BottomToolBarArea,
     {Cmd::ViewComboPlace, Cmd::PreviousView, Cmd::NextView}},
    {Cmd::BarEdit,
     "Edit",
     Qt::TopToolBarArea | Qt::BottomToolBarArea,
     {Cmd::EntryCancel, Cmd::EntryOk, Cmd::EntryFieldPlace}},
    {Cmd::BarMSProject, "Microsoft Project", Qt::AllToolBarAreas, {Cmd::Resync}},
};

} // namespace

std::span<const ToolbarEntry> ToolbarTable()
{
    return kToolbars;
}

const ToolbarEntry* FindToolbar(int id)
{
    for (const ToolbarEntry& entry : kToolbars)
        if (entry.id == id)
            return &entry;
    // An id outside the table gives null, which callers have to check.
    return nullptr;
}
