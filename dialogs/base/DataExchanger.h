#pragma once

#include "dialogs/base/ControlWindows.h"

#include <map>
#include <memory>

class QWidget;

// The load/store pair of one dialog or page: `DoDataExchange` moves a record
// between the controls bound by id, in both directions, with the same
// exchange routines (`DDX_Percent`, `DDX_Money`, ...). Loading fills the
// controls; storing reads and validates them, and the first refusal shows
// its message (through the UI services), puts the focus back on that
// control and fails the store, so the dialog or sheet stays open. Values
// are refused, never clamped silently.
//
// Example: a page binds its % Complete edit as 1017 and exchanges it with
// `format.DDX_Percent(dx, 1017, m_percent)`; typing "-5" and pressing OK
// shows "Invalid Percentage", focuses the edit and keeps the sheet open.
class CDataExchanger
{
public:
    virtual ~CDataExchanger();

    // Binds a control (owned by its window) to an id. Line edits, labels,
    // buttons and spin boxes exchange their text; combo boxes their
    // selection and text; check boxes their state and caption;
    // colour pickers their colour (`DDX_ColorPicker`).
    void Bind(int id, QWidget* control);
    // The control bound to an id, or nullptr.
    QWidget* Control(int id) const;

    // Record to controls.
    bool LoadData() { return UpdateData(false); }
    // Controls to record; false when a value was refused (already shown).
    bool StoreData() { return UpdateData(true); }
    bool UpdateData(bool saveAndValidate);

    // The id of the control the last store refused at; 0 when none.
    int RefusedControlId() const { return m_refusedId; }
    // Puts the focus on the refused control again (after a page switch
    // was turned back, for instance).
    void FocusRefusedControl() const;

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;

private:
    struct Binding
    {
        QWidget* widget = nullptr; // not owned
        std::unique_ptr<CWidgetText> text;
        std::unique_ptr<CWidgetCombo> combo;
        std::unique_ptr<CWidgetCheck> check;
        CColorWindow* colour = nullptr; // the widget itself, when it is a colour picker
    };
    std::map<int, Binding> m_bindings;
    int m_refusedId = 0;
};

// Gives a control the focus and, for an edit, selects its text so that the
// user can type the value again.
void FocusControl(QWidget* control);
