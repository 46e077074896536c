#pragma once

#include "charts/print/PageInfo.h"

#include <QString>

#include <functional>

class CProjectDocument;

// What page setup works on: the chart's print settings, the name of the
// page layout its view prints with, its document (whose page layouts the
// dialog offers and may edit at once), the printer, and whether the user
// ended the dialog through "Preview...".
struct SPageSetupChoice
{
    SPageSettings settings;
    QString layoutName;
    CProjectDocument* document = nullptr; // not owned; may be null
    bool preview = false;
    // False for the task sheet, which prints its own way: only the
    // printer, its paper and the orientation apply to it.
    bool chartChoices = true;
};

// The program's Page Setup dialog, which the application installs; false
// on Cancel. Without one, page setup says the dialog is not available.
using PageSetupRunner = std::function<bool(SPageSetupChoice& choice)>;
void SetPageSetupRunner(PageSetupRunner runner);
bool PromptChartPageSetup(SPageSetupChoice& choice);

// An answer to the page settings alone, which stands in for the dialog
// everywhere (tests); an empty one puts the dialog back.
using PageSetupPrompt = std::function<bool(SPageSettings& settings)>;
void SetPageSetupPrompt(PageSetupPrompt prompt);
