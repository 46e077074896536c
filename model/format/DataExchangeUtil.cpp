/*
 * Moves text, combo selections and check states between a dialog's controls and its record, in the
 * direction m_bSaveAndValidate gives; a control that is not found leaves both untouched.
 */
#include "model/format/DataExchangeUtil.h"

#include "model/format/TextUtil.h"
#include "platform/CheckState.h"
#include "platform/DataExchange.h"

void DDX_TextNoTabs(CDataExchange& dx, int id, QString& value)
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate) {
        window->SetWindowText(value);
        return;
    }
    value = window->GetWindowText();
    StripTabs(value);
}

void DDX_CBStringExact(CDataExchange& dx, int id, QString& value)
{
    CComboWindow* combo = dx.ComboControl(id);
    if (!combo)
        return;
    if (dx.m_bSaveAndValidate) {
        value = combo->GetSelectedText();
        return;
    }
    int match = -1;
    // The loop ends at the first match, so of two equal items the upper one is selected.
    for (int i = 0; i < combo->GetCount() && match < 0; ++i)
        if (combo->GetItemText(i) == value)
            match = i;
    combo->SetCurSel(match);
}

void DDX_TriStateCheck(CDataExchange& dx, int id, int& value)
{
    CCheckWindow* check = dx.CheckControl(id);
    if (!check)
        return;
    if (dx.m_bSaveAndValidate) {
        value = CheckCode(check->GetCheck());
        return;
    }
    const CheckState state = CheckStateOf(value);
    // The mode is set before the state, so the box already offers the mixed state when that is
    // set.
    check->SetThreeState(state == CheckState::Mixed);
    check->SetCheck(state);
}
