#pragma once

#include "document/ProjectDialogs.h"
#include "model/fields/FieldIds.h"

#include <array>
#include <cstdint>

// The project-wide dialogs as the program shows them over its main window:
// Field Names, Border Names, Rollup and the calendar. The title and roll-up
// dialogs write into the project on OK; the document marks itself modified
// and redraws its views.
class CAppProjectDialogs : public CProjectDialogs
{
public:
    using RollupTable = std::array<std::uint8_t, FieldRange::RollupCount>;

    bool EditFieldNames(CProjectDocument& document) override;
    bool EditBorderNames(CProjectDocument& document) override;
    bool EditRollups(CProjectDocument& document) override;
    bool EditCalendar(CProjectDocument& document, CCalendar& calendar) override;

    // The program settings' default roll-ups (not owned; may be null), which
    // "Set as Default" of the Rollup dialog replaces so that they outlive
    // the run of the program.
    void SetRollupStore(RollupTable* store) { m_rollupStore = store; }

private:
    RollupTable* m_rollupStore = nullptr;
};
