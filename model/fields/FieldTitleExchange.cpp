/*
 * Moves field titles between dialog controls and the model: two exchanges only write a title, and
 * the combo exchange also reads the chosen field id back.
 */
#include "model/fields/FieldTitleExchange.h"

#include "model/fields/FieldTitles.h"
#include "model/format/TextUtil.h"
#include "platform/DataExchange.h"

void DDX_FieldTitleText(CDataExchange& dx, int id, int field, const CFieldTitles* titles)
{
    CTextWindow* window = dx.Control(id);
    if (!window || dx.m_bSaveAndValidate)
        return;
    QString title = GetFieldTitle(titles, field);
    DoubleAmpersands(title);
    window->SetWindowText(title);
}

void DDX_FieldTitleLabel(CDataExchange& dx, int id, int field, const CFieldTitles* titles)
{
    CTextWindow* window = dx.Control(id);
    if (!window || dx.m_bSaveAndValidate)
        return;
    window->SetWindowText(GetFieldTitle(titles, field) + QLatin1Char(':'));
}

void DDX_FieldCombo(CDataExchange& dx, int id, int& field, const CFieldTitles* titles)
{
    CComboWindow* combo = dx.ComboControl(id);
    if (!combo)
        return;
    if (dx.m_bSaveAndValidate) {
        const int selected = combo->GetCurSel();
        const long long data = combo->GetItemData(selected);
        // Whatever is rejected here leaves field as it was; the upper bound is the largest 32-bit
        // int, so the cast keeps the value.
        if (selected >= 0 && data >= 0 && data <= 0x7FFFFFFF)
            field = static_cast<int>(data);
        return;
    }
    int match = -1;
    if (field >= 0) {
        const QString title = GetFieldTitle(titles, field);
        // Matches by shown text, not item data, so the entries must have been filled with titles
        // from the same table.
        for (int i = 0; i < combo->GetCount() && match < 0; ++i) {
            if (combo->GetItemText(i) == title)
                match = i;
        }
    }
    combo->SetCurSel(match);
}
