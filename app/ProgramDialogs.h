#pragma once

#include "document/ProjectDialogs.h"

// The project-wide dialogs as the program shows them over its main window:
// the calendar dialog. The title and roll-up dialogs are not built yet:
// each says so and changes nothing.
class CAppProjectDialogs : public CProjectDialogs
{
public:
    bool EditFieldNames(CProjectDocument& document) override;
    bool EditBorderNames(CProjectDocument& document) override;
    bool EditRollups(CProjectDocument& document) override;
    bool EditCalendar(CProjectDocument& document, CCalendar& calendar) override;
};
