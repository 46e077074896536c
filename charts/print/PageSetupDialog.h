#pragma once

#include "charts/print/PageInfo.h"

#include <QString>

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

// The program's Page Setup dialog, which the application installs.
// Without one, page setup says the dialog is not available.
class CPageSetupDialog
{
public:
    virtual ~CPageSetupDialog() = default;
    // False on Cancel.
    virtual bool Run(SPageSetupChoice& choice) = 0;

protected:
    CPageSetupDialog() = default;
    CPageSetupDialog(const CPageSetupDialog&) = default;
    CPageSetupDialog& operator=(const CPageSetupDialog&) = default;
};

// The dialog in force; never null.
CPageSetupDialog& PageSetupDialog();
// Installs a dialog (not owned), or the stand-in with nullptr.
[[nodiscard]] CPageSetupDialog* SetPageSetupDialog(CPageSetupDialog* dialog);
