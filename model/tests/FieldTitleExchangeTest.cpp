/*
 * Checks the exchange functions that put field titles into dialog controls. The flag given to
 * CDataExchange sets the direction: false fills the controls, true reads them back. Titles only
 * travel towards text and label controls, whereas a combo box also returns the field of its
 * selected entry.
 */
#include "model/fields/FieldTitleExchange.h"
#include "model/fields/FieldIds.h"

#include "model/fields/FieldTitles.h"
#include "model/project/ProjectLocale.h"
#include "platform/DataExchange.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCustomText1 = 51; // a custom text field

class FieldTitleExchangeTest : public ::testing::Test
{
protected:
    // The ampersand is there to show which controls get it doubled.
    void SetUp() override { titles.SetTitle(kCustomText1, QStringLiteral("R&D Owner")); }
    CFieldTitles titles;
};

TEST_F(FieldTitleExchangeTest, TextAndLabelShowTheProjectsTitle)
{
    CTextField text, label;
    CDataExchange load(false);
    load.AddControl(1, &text);
    load.AddControl(2, &label);
    DDX_FieldTitleText(load, 1, kCustomText1, &titles);
    DDX_FieldTitleLabel(load, 2, kCustomText1, &titles);
    // Only the plain text doubles the ampersand; the label keeps it single and adds a colon.
    EXPECT_EQ(text.GetWindowText().toStdString(), "R&&D Owner");
    EXPECT_EQ(label.GetWindowText().toStdString(), "R&D Owner:");

    // Without project titles the catalogue's name shows.
    DDX_FieldTitleLabel(load, 2, FieldId::Name, nullptr);
    EXPECT_EQ(label.GetWindowText(), GetFieldTable().GetFieldName(FieldId::Name) + QLatin1Char(':'));

    // Saving reads nothing back.
    text.SetWindowText(QStringLiteral("typed"));
    CDataExchange save(true);
    save.AddControl(1, &text);
    DDX_FieldTitleText(save, 1, kCustomText1, &titles);
    EXPECT_EQ(text.GetWindowText().toStdString(), "typed");
}

TEST_F(FieldTitleExchangeTest, ComboSelectsByTitleAndSavesTheEntrysField)
{
    CComboField combo;
    combo.AddItem(GetFieldTitle(&titles, FieldId::Name), FieldId::Name);
    combo.AddItem(QStringLiteral("R&D Owner"), kCustomText1);
    CDataExchange load(false);
    load.AddControl(3, &combo);

    int field = kCustomText1;
    DDX_FieldCombo(load, 3, field, &titles);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // No entry carries a title for -1, so the earlier selection is cleared. The save below depends
    // on that empty selection.
    field = -1;
    DDX_FieldCombo(load, 3, field, &titles);
    EXPECT_EQ(combo.GetCurSel(), -1);

    CDataExchange save(true);
    save.AddControl(3, &combo);
    // A value neither entry holds, so that an overwrite would be noticed.
    field = 99;
    DDX_FieldCombo(save, 3, field, &titles); // nothing selected: kept
    EXPECT_EQ(field, 99);
    combo.SetCurSel(0);
    DDX_FieldCombo(save, 3, field, &titles);
    EXPECT_EQ(field, FieldId::Name);
}

} // namespace
