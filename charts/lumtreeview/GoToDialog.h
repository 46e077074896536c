#pragma once

class QString;
class QWidget;

// The "Go To" question of the box charts: the ID of a task or its VOK code
// ("1.2"). The program installs its dialog; until it does, Qt's input
// dialog over the view asks.
class CGoToDialog
{
public:
    virtual ~CGoToDialog() = default;
    // False on Cancel (text then unchanged).
    virtual bool Ask(QWidget* view, QString& text) = 0;

protected:
    CGoToDialog() = default;
    CGoToDialog(const CGoToDialog&) = default;
    CGoToDialog& operator=(const CGoToDialog&) = default;
};

// The dialog in force; never null.
CGoToDialog& GoToDialog();
// Installs a dialog (not owned), or Qt's input dialog with nullptr.
[[nodiscard]] CGoToDialog* SetGoToDialog(CGoToDialog* dialog);
