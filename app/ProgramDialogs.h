#pragma once

#include "document/ProjectDialogs.h"

// The project-wide dialogs as the program shows them over its main window:
// the calendar dialog. Resources, the title and roll-up dialogs and the
// properties sheet are not built yet: each says so and changes nothing.
class CAppProjectDialogs : public CProjectDialogs
{
public:
    bool EditResources(CProjectDocument& document) override;
    bool EditFieldNames(CProjectDocument& document) override;
    bool EditBorderNames(CProjectDocument& document) override;
    bool EditRollups(CProjectDocument& document) override;
    bool EditProjectProperties(CProjectDocument& document, const QString& title, int firstPage,
                               bool summaryOnly, SProjectProperties& properties) override;
    bool EditCalendar(CProjectDocument& document, CCalendar& calendar) override;
};
