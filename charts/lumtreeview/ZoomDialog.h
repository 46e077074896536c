#pragma once

// The "Zoom" dialog as the chart views use it: it opens on a choice (0-4
// the fixed percentages, 5-7 the fit modes, 8 a percentage of its own) and
// a percentage, and gives both back after OK. The shell installs its
// dialog; until it does, the default tells the user that the dialog is not
// available and answers Cancel.
class CZoomDialog
{
public:
    virtual ~CZoomDialog() = default;
    // False on Cancel (choice and percent then unchanged).
    virtual bool Run(int& choice, int& percent) = 0;

protected:
    CZoomDialog() = default;
    CZoomDialog(const CZoomDialog&) = default;
    CZoomDialog& operator=(const CZoomDialog&) = default;
};

// The dialog in force; never null.
CZoomDialog& ZoomDialog();
// Installs a dialog (not owned), or the default with nullptr.
void SetZoomDialog(CZoomDialog* dialog);
