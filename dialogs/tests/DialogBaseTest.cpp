/*
 * Moves values between records and widgets through DoDataExchange and checks when that happens,
 * for a single dialog and for the pages of a sheet. Showing a dialog or first visiting a page
 * loads it; OK, or leaving a page, stores it, and a refused value keeps the user where they are.
 * CRecordingUiServices collects the messages, so a test can count them and compare their text. The
 * step edit is tested on its own, with a number formatter doing the arithmetic.
 */
#include "dialogs/base/DataDialog.h"
#include "dialogs/base/PropertyPage.h"
#include "dialogs/base/PropertySheet.h"
#include "dialogs/base/RangeChecks.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/tests/RefusalCase.h"
#include "model/format/DataExchangeUtil.h"
#include "model/format/NumberFormat.h"
#include "platform/DataExchange.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// These ids tie a widget to its line in DoDataExchange. The three pages of a sheet share
// kPercentEdit, each binding its own edit to it.
constexpr int kPercentEdit = 1017, kDigitsEdit = 1074, kSymbolEdit = 1073, kNameEdit = 1016, kCombo = 1019,
              kCheck = 1040;

// A record of a few kinds and the dialog that edits it.
struct SBaseRecord
{
    int percent = 40;
    int digits = 2;
    QString symbol = QStringLiteral("$");
    QString name = QStringLiteral("Design");
    int choice = 1;
    int flag = 1;
};

// One DoDataExchange serves both directions: m_bSaveAndValidate is false when the record fills the
// widgets and true when the widgets are read back and checked.
class CBaseTestDialog : public CDataDialog
{
public:
    // The widgets come from the member initialisers, which run before this body, so they can be
    // laid out and bound here. The combo gets its items now because a load selects one by index.
    explicit CBaseTestDialog(SBaseRecord& record) : m_record(record)
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w :
             {static_cast<QWidget*>(percent), static_cast<QWidget*>(digits), static_cast<QWidget*>(symbol),
              static_cast<QWidget*>(name), static_cast<QWidget*>(combo), static_cast<QWidget*>(check)})
            layout->addWidget(w);
        combo->addItems({QStringLiteral("Zero"), QStringLiteral("One"), QStringLiteral("Two")});
        Bind(kPercentEdit, percent);
        Bind(kDigitsEdit, digits);
        Bind(kSymbolEdit, symbol);
        Bind(kNameEdit, name);
        Bind(kCombo, combo);
        Bind(kCheck, check);
    }
    QLineEdit* percent = new QLineEdit(this);
    QLineEdit* digits = new QLineEdit(this);
    QLineEdit* symbol = new QLineEdit(this);
    QLineEdit* name = new QLineEdit(this);
    QComboBox* combo = new QComboBox(this);
    QCheckBox* check = new QCheckBox(this);

protected:
    void DoDataExchange(CDataExchange& dx) override
    {
        m_format.DDX_Percent(dx, kPercentEdit, m_record.percent);
        DDX_IntInRange(dx, kDigitsEdit, m_record.digits, 0, 4);
        DDX_TextNoTabs(dx, kSymbolEdit, m_record.symbol);
        // Checks the value the line above has just exchanged, so it has to follow it. "Dollar" has
        // six characters and is refused against the limit of 5.
        DDV_MaxChars(dx, kSymbolEdit, m_record.symbol, 5);
        DDX_TextNoTabs(dx, kNameEdit, m_record.name);
        // The record keeps the index of the entry, not its text: choice 1 shows as "One". The
        // block is skipped when no combo is found for the id.
        if (CComboWindow* c = dx.ComboControl(kCombo)) {
            if (dx.m_bSaveAndValidate)
                m_record.choice = c->GetCurSel();
            else
                c->SetCurSel(m_record.choice);
        }
        DDX_TriStateCheck(dx, kCheck, m_record.flag);
    }

private:
    // Held by reference: the record must outlive the dialog, and a store writes straight into it.
    SBaseRecord& m_record;
    CNumberFormat m_format;
};

TEST(DataDialog, LoadsWhenShownAndStoresOnOk)
{
    CRecordingUiServices ui;
    SBaseRecord record;
    CBaseTestDialog dialog(record);
    dialog.show();
    EXPECT_EQ(dialog.percent->text(), QStringLiteral("40%"));
    EXPECT_EQ(dialog.digits->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.name->text(), QStringLiteral("Design"));
    EXPECT_EQ(dialog.combo->currentText(), QStringLiteral("One"));
    EXPECT_TRUE(dialog.check->isChecked());

    // The percent sign is optional on input: a bare 75 is stored as 75, though a load shows 40 as
    // "40%". The tab typed in the name below is stored as a space.
    dialog.percent->setText(QStringLiteral("75"));
    dialog.name->setText(QStringLiteral("Build\tphase"));
    dialog.combo->setCurrentIndex(2);
    dialog.check->setChecked(false);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(record.percent, 75);
    EXPECT_EQ(record.name, QStringLiteral("Build phase"));
    EXPECT_EQ(record.choice, 2);
    EXPECT_EQ(record.flag, 0);
}

TEST(DataDialog, RefusalShowsMessageFocusesControlAndKeepsDialogOpen)
{
    // "7x" is refused as a whole rather than read as 7. 9 and -1 are integers but lie outside 0 to
    // 4, so they get the range message instead.
    const SRefusalCase cases[] = {
        {"negative percentage", kPercentEdit, "-5", "Invalid Percentage"},
        {"digits not a number", kDigitsEdit, "7x", "Please enter an integer."},
        {"digits above range", kDigitsEdit, "9", "Please enter an integer between 0 and 4."},
        {"digits below range", kDigitsEdit, "-1", "Please enter an integer between 0 and 4."},
        {"symbol too long", kSymbolEdit, "Dollar", "Please enter no more than 5 characters."},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        SBaseRecord record;
        const SBaseRecord before = record;
        CBaseTestDialog dialog(record);
        dialog.show();
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(c.control));
        ASSERT_NE(edit, nullptr) << c.name;
        edit->setText(QString::fromUtf8(c.typed));
        dialog.name->setText(QStringLiteral("Changed"));
        dialog.accept();
        // Exactly one message: the exchange reports the refused control and no other.
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.RefusedControlId(), c.control) << c.name;
        EXPECT_EQ(dialog.focusWidget(), edit) << c.name;
        // The whole text is selected, so the user's next typing replaces it.
        EXPECT_EQ(edit->selectedText(), edit->text()) << c.name;
        // The typed text stays for the user to correct; nothing was clamped.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed)) << c.name;
        EXPECT_EQ(record.digits, before.digits) << c.name;
        EXPECT_EQ(record.percent, before.percent) << c.name;
    }
}

TEST(DataDialog, CancelStoresNothing)
{
    CRecordingUiServices ui;
    SBaseRecord record;
    CBaseTestDialog dialog(record);
    dialog.show();
    dialog.name->setText(QStringLiteral("Other"));
    // Cancelling runs no storing exchange, so "Other" stays in the widget and is lost with it.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(record.name, QStringLiteral("Design"));
}

// A page that counts its loads and stores, with one percentage.
class CCountingPage : public CPropertyPage
{
public:
    explicit CCountingPage(const QString& caption) : CPropertyPage(caption)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        Bind(kPercentEdit, edit);
    }
    QLineEdit* edit = new QLineEdit(this);
    int value = 10;
    int loads = 0;
    int stores = 0;

protected:
    // Counts before exchanging, so a store that ends in a refusal is counted too.
    void DoDataExchange(CDataExchange& dx) override
    {
        (dx.m_bSaveAndValidate ? stores : loads)++;
        m_format.DDX_Percent(dx, kPercentEdit, value);
    }

private:
    CNumberFormat m_format;
};

// The pages are members, so they are destroyed before the base class. A QObject takes itself off
// its parent's list when destroyed, so Qt does not try to delete them a second time.
class CCountingSheet : public CPropertySheet
{
public:
    explicit CCountingSheet(int* remembered = nullptr) : CPropertySheet(QStringLiteral("Sheet"))
    {
        AddPage(&first);
        AddPage(&second);
        AddPage(&third);
        // The int belongs to the caller and has to outlive the sheet, which leaves the index of
        // its last active page there. With the default null there is no such slot.
        RememberPageIn(remembered);
    }
    CCountingPage first{QStringLiteral("First")};
    CCountingPage second{QStringLiteral("Second")};
    CCountingPage third{QStringLiteral("Third")};
};

TEST(PropertySheet, PagesNeverVisitedAreNeverLoadedNorStored)
{
    CRecordingUiServices ui;
    CCountingSheet sheet;
    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.first.loads, 1);
    EXPECT_TRUE(sheet.SetActivePage(2));
    sheet.third.edit->setText(QStringLiteral("55"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // The first page was left and then OK was pressed, yet it is stored once in all.
    EXPECT_EQ(sheet.first.stores, 1);
    EXPECT_EQ(sheet.third.value, 55);
    EXPECT_FALSE(sheet.second.WasVisited());
    EXPECT_EQ(sheet.second.loads + sheet.second.stores, 0);
}

TEST(PropertySheet, LeavingAPageWithARefusedValueStaysOnIt)
{
    CRecordingUiServices ui;
    CCountingSheet sheet;
    sheet.show();
    sheet.first.edit->setText(QStringLiteral("-3"));
    // A click on another tab is turned back.
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Percentage"));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    EXPECT_FALSE(sheet.second.WasVisited());
    EXPECT_EQ(sheet.focusWidget(), sheet.first.edit);
    // OK is refused the same way.
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(ui.messages.size(), 2u);
    sheet.first.edit->setText(QStringLiteral("30"));
    // With 30 in place of -3 the page can be left, and leaving is what stores the value; OK is not
    // needed.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.first.value, 30);
}

TEST(PropertySheet, RemembersTheLastActivePageAfterOkOrCancel)
{
    CRecordingUiServices ui;
    int remembered = 0;
    {
        CCountingSheet sheet(&remembered);
        sheet.show();
        sheet.SetActivePage(1);
        sheet.reject();
    }
    EXPECT_EQ(remembered, 1);
    {
        CCountingSheet sheet(&remembered);
        sheet.show();
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // The sheet opens straight on the remembered page, without passing through the first one
        // and loading it.
        EXPECT_FALSE(sheet.first.WasVisited());
        sheet.SetActivePage(2);
        sheet.accept();
    }
    EXPECT_EQ(remembered, 2);
    // A slot out of range opens on the first page.
    remembered = 7;
    CCountingSheet sheet(&remembered);
    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

TEST(StepEdit, StepsThroughTheFormatter)
{
    const CNumberFormat format;
    CStepEdit edit;
    edit.SetStepper([&format](CTextWindow& text, int steps) { format.StepPercentEdit(text, steps, 0, 100); });
    // Steps are added to the number in the text and held within 0 to 100, without wrapping: 95 + 6
    // = 101 gives 100%, 3 - 5 = -2 gives 0%. An empty text counts as 0, so two steps give 2%.
    const struct
    {
        const char* start;
        int steps;
        const char* result;
    } cases[] = {
        {"95%", 6, "100%"},
        {"3", -5, "0%"},
        {"50%", 1, "51%"},
        {"", 2, "2%"},
    };
    for (const auto& c : cases) {
        edit.SetText(QString::fromUtf8(c.start));
        edit.stepBy(c.steps);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.result)) << c.start << " " << c.steps;
    }
    // A disabled edit ignores steps but still takes text set from code.
    edit.setEnabled(false);
    edit.SetText(QStringLiteral("5%"));
    edit.stepUp();
    EXPECT_EQ(edit.Text(), QStringLiteral("5%"));
}

} // namespace

namespace {

// A sheet whose pages are its members, closed on its last page: the pages
// go first, and the tab switches that causes reach no page.
TEST(PropertySheet, ClosingOnALaterPageDestroysCleanly)
{
    CRecordingUiServices ui;
    // On the heap, so that reset destroys the sheet while ui is still there to record a message.
    auto sheet = std::make_unique<CCountingSheet>();
    sheet->show();
    ASSERT_TRUE(sheet->SetActivePage(2));
    sheet->third.edit->setText(QStringLiteral("-1")); // would be refused if it were stored
    sheet->reject();
    sheet.reset();
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
