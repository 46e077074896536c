// Page Setup: every setting shown and read back, the ranges that refuse,
// the typing that chooses a kind of scaling, the printer, "Preview..." and
// the page layout edited at once.
#include "dialogs/print/PageSetupDialog.h"
#include "charts/print/ChartDocumentParts.h"
#include "charts/print/PrintStyle.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "dialogs/tests/PageLayoutAnswers.h"
#include "document/ProjectDocument.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/SettingScope.h"
#include "platform/UiServices.h"
#include "platform/gui/LabelWnd.h"
#include "platform/gui/PrintDevice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends one key press per character to the QLineEdit inside the step edit, so the field reacts as
// it does to a user; QLineEdit::setText would not emit textEdited. The key code is 0 since the
// line edit inserts the event's text. Selecting everything first makes the first character replace
// the number shown. The step edit must hold a QLineEdit child.
void TypeIntoStepEdit(CStepEdit* edit, const QString& text)
{
    QLineEdit* line = edit->findChild<QLineEdit*>();
    line->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line, &press);
    }
}

// Store is given a default SPageSettings, not the loaded one, so the values compared can only have
// passed through the dialog.
TEST(PageSetupDialog, LoadsAndStoresEverySetting)
{
    // Numbers are shown and read by the locale, so it is fixed here rather than taken from the
    // machine. The scope is declared after the locale and so ends before it.
    CFixedLocaleInfo locale(CFixedLocaleInfo::UsEnglish());
    CScopedLocaleInfo scope(locale);
    SPageSettings settings;
    settings.mode = SPageSettings::Fit;
    settings.pagesWide = 3;
    settings.pagesHigh = 2;
    settings.scale = 45;
    settings.enlarge = true;
    // The four margins differ from one another, so two sides swapped on the way would show; the
    // right one is 0 to prove that a zero margin survives.
    settings.marginLeft = 1440;
    settings.marginTop = 360;
    settings.marginRight = 0;
    settings.marginBottom = 2880;
    settings.orient = SPageSettings::Portrait;
    settings.bw = true;
    settings.byColumn = true;
    settings.adjustPageBreaks = true;
    CChartPageSetupDlg dialog;
    dialog.Load(settings);
    EXPECT_EQ(dialog.Store(SPageSettings()), settings);
}

// Fitted to pages, typing a percentage chooses "Adjust to"; typing pages
// again chooses "Fit to".
TEST(PageSetupDialog, TypingANumberChoosesItsKindOfScaling)
{
    CFixedLocaleInfo locale(CFixedLocaleInfo::UsEnglish());
    CScopedLocaleInfo scope(locale);
    SPageSettings settings;
    settings.mode = SPageSettings::Fit;
    CChartPageSetupDlg dialog;
    dialog.Load(settings);
    // The dialog was loaded as Fit and no radio button is clicked, so the change to Scale can come
    // only from the typing.
    TypeIntoStepEdit(dialog.ScaleBox(), QStringLiteral("50"));
    SPageSettings stored = dialog.Store(SPageSettings());
    EXPECT_EQ(stored.mode, SPageSettings::Scale);
    EXPECT_EQ(stored.scale, 50);
    TypeIntoStepEdit(dialog.PagesWideBox(), QStringLiteral("2"));
    stored = dialog.Store(SPageSettings());
    EXPECT_EQ(stored.mode, SPageSettings::Fit);
    EXPECT_EQ(stored.pagesWide, 2);
}

// Gives each test a new project document under a US English locale, with the printer, the paper
// and the document parts factory set for the length of the test. The members are built in the
// order declared and destroyed in reverse, so what an installed service points to must stand above
// its scope.
class PageSetupDialogTest : public ::testing::Test
{
protected:
    PageSetupDialogTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        // Made in the constructor's body, when the members are ready: the parts factory must be
        // installed before the document asks for its page layouts.
        chart = std::make_unique<CProjectDocument>();
        chart->OnNewDocument();
    }
    // Frees the document while the factory, the locale and the settings are still in place.
    ~PageSetupDialogTest() override { chart.reset(); }
    // Counts on the page layouts being a CPrintStyleList; for another type the cast gives null and
    // must not be dereferenced.
    CPrintStyleList& Layouts() { return *dynamic_cast<CPrintStyleList*>(&chart->GetPageLayouts()); }

    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    // The printer and paper Page Setup's OK stores outlive no test.
    CSettingScope<QString> m_printer{SetAppPrinterName, QString()};
    CSettingScope<SAppPaper> m_paper{SetAppPaper, SAppPaper()};
    // Keeps the messages shown to the user, so a refusal can be compared as text.
    CRecordingUiServices ui;
    CChartDocumentParts m_parts; // the chart's page layouts
    // Holds only the address of m_parts, which is why m_parts is declared first.
    CServiceScope<CDocumentPartsFactory> m_partsInstalled{SetDocumentPartsFactory, &m_parts};
    std::unique_ptr<CProjectDocument> chart;
};

// The rows stand on both sides of the limits: 4 and 5, 100 and 150 for the percentage, 0, 999 and
// 1000 for the pages. Each goes through typing and accept(), as in use.
TEST_F(PageSetupDialogTest, PercentagesAndPagesOutOfRangeAreRefused)
{
    const struct
    {
        const char* name;
        int control;
        const char* typed;
        const char* message; // empty: accepted
    } cases[] = {
        {"150 percent", CChartPageSetupDlg::PercentEdit, "150", "Please enter an integer between 5 and 100."},
        {"4 percent", CChartPageSetupDlg::PercentEdit, "4", "Please enter an integer between 5 and 100."},
        {"5 percent", CChartPageSetupDlg::PercentEdit, "5", ""},
        {"100 percent", CChartPageSetupDlg::PercentEdit, "100", ""},
        {"no pages wide", CChartPageSetupDlg::WideEdit, "0", "Please enter an integer between 1 and 999."},
        {"1000 pages tall", CChartPageSetupDlg::TallEdit, "1000",
         "Please enter an integer between 1 and 999."},
        {"999 pages tall", CChartPageSetupDlg::TallEdit, "999", ""},
    };
    for (const auto& c : cases) {
        // Without this an accepted or silent row could leave the message of an earlier row to be
        // read.
        ui.messages.clear();
        CChartPageSetupDlg dialog(nullptr, chart.get());
        // Set before show(). If a kind were already checked, the check after the typing could pass
        // though the typing had chosen nothing.
        dialog.m_settings.mode = -1; // none chosen: the typing chooses
        dialog.show();
        auto* edit = static_cast<CStepEdit*>(dialog.Control(c.control));
        TypeIntoStepEdit(edit, QString::fromUtf8(c.typed));
        const int chosen =
            c.control == CChartPageSetupDlg::PercentEdit ? SPageSettings::Scale : SPageSettings::Fit;
        EXPECT_EQ(dialog.ModeButtons()->checkedId(), chosen) << c.name << ": typing chooses its kind";
        dialog.accept();
        // An accepted number closes the dialog and stores the kind chosen. A refused one leaves it
        // open, names the control at fault and keeps the text, so "1000" is still "1000" and not
        // 999.
        if (*c.message == '\0') {
            EXPECT_FALSE(dialog.isVisible()) << c.name;
            EXPECT_EQ(dialog.m_settings.mode, chosen) << c.name;
            continue;
        }
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(dialog.RefusedControlId(), c.control) << c.name;
        EXPECT_EQ(edit->Text(), QString::fromUtf8(c.typed)) << c.name << ": nothing clamped";
    }
}

TEST_F(PageSetupDialogTest, PreviewEndsAsOkAndThePrinterChosenBecomesTheApplications)
{
    // Lies over the fixture's own printer setting and ends first, so the two are undone in the
    // reverse order.
    const CSettingScope printer(SetAppPrinterName, QStringLiteral("Office laser"));
    // Takes the place of the printer selection. The name goes in as the current printer and comes
    // out as the chosen one; returning true accepts it.
    CChartPageSetupDlg::PrinterChooser chooser = [](QString& name) {
        EXPECT_EQ(name, QStringLiteral("Office laser")) << "the choice starts from the application's printer";
        name = QStringLiteral("Plotter A0");
        return true;
    };
    CServiceScope<CChartPageSetupDlg::PrinterChooser> choosing(CChartPageSetupDlg::SetPrinterChooser,
                                                               &chooser);
    bool ran = false;
    // Stands in for running the dialog modally: it shows the dialog, works its controls and
    // returns its result. Another kind of dialog is rejected. The int() makes both returns the
    // same type, which a lambda without a stated return type needs.
    CommandDialogRunner runner = [&ran](CDataDialog& shown) {
        auto* dialog = dynamic_cast<CChartPageSetupDlg*>(&shown);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        ran = true;
        dialog->show();
        EXPECT_EQ(dialog->PrinterName()->text(), QStringLiteral("Office laser"));
        qobject_cast<QAbstractButton*>(dialog->Control(CChartPageSetupDlg::PrinterButton))->click();
        EXPECT_EQ(dialog->PrinterName()->text(), QStringLiteral("Plotter A0"));
        dialog->OrientationButtons()->button(SPageSettings::Portrait)->click();
        // The click on Preview itself closes the dialog, so result() on the next line is already
        // final and no OK follows.
        qobject_cast<QAbstractButton*>(dialog->Control(CChartPageSetupDlg::PreviewButton))->click();
        return dialog->result();
    };
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    SPageSetupChoice choice;
    choice.document = chart.get();
    ASSERT_TRUE(RunChartPageSetup(choice));
    // Proves that the runner met a Page Setup dialog and that the checks inside it were carried
    // out.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(choice.preview);
    EXPECT_EQ(choice.settings.orient, SPageSettings::Portrait);
    EXPECT_EQ(AppPrinterName(), QStringLiteral("Plotter A0"));
    // The orientation travels the same way as the printer's name: Portrait, clicked in the dialog,
    // is now the application's too.
    EXPECT_FALSE(IsDefaultPrinterLandscape());
}

TEST_F(PageSetupDialogTest, EditingTheLayoutThenCancellingKeepsTheLayoutsChange)
{
    Layouts().AddNew().SetName(QStringLiteral("Wall"));
    // Answers for the page layout dialog that "Edit ..." opens: it changes the description and
    // accepts.
    const CPageLayoutAnswer framed([](CPrintStyle& layout) {
        layout.SetDescription(QStringLiteral("Framed for the wall"));
        return true;
    });
    // Adding the layout may have marked the document, so the flag is cleared here and a later true
    // must come from the edit.
    chart->SetModifiedFlag(false);
    CChartPageSetupDlg dialog(nullptr, chart.get());
    dialog.m_layoutName = QStringLiteral("Wall");
    dialog.show();
    EXPECT_EQ(dialog.LayoutChoice()->currentText(), QStringLiteral("Wall"));
    EXPECT_EQ(dialog.LayoutChoice()->count(), Layouts().GetCount());
    qobject_cast<QAbstractButton*>(dialog.Control(CChartPageSetupDlg::EditButton))->click();
    // Cancelling drops Page Setup's own values, but the layout was edited in the document itself
    // and keeps its new description.
    dialog.reject();
    CPrintStyle* wall = Layouts().Lookup(QStringLiteral("Wall"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetDescription(), QStringLiteral("Framed for the wall"));
    EXPECT_TRUE(chart->IsModified());

    // With no page layout chosen, "Edit ..." does nothing.
    chart->SetModifiedFlag(false);
    CChartPageSetupDlg empty(nullptr, chart.get());
    empty.show();
    // The answer above is still in place, so if the button did start an edit, the document would
    // be marked as modified.
    empty.LayoutChoice()->setCurrentIndex(-1);
    qobject_cast<QAbstractButton*>(empty.Control(CChartPageSetupDlg::EditButton))->click();
    EXPECT_FALSE(chart->IsModified());
}

} // namespace

namespace {

// The paper shown is the application's; the one chosen on OK is the
// application's from then on, and every new printer device takes it.
TEST_F(PageSetupDialogTest, ThePaperChosenBecomesTheApplicationsPrinterPaper)
{
    // Legal is neither the size nor the source chosen later, so the A3 and Manual found at the end
    // must come from the dialog.
    const CSettingScope paper(SetAppPaper, SAppPaper{QPageSize::Legal, QPrinter::Auto});
    CommandDialogRunner runner = [](CDataDialog& shown) {
        auto* dialog = dynamic_cast<CChartPageSetupDlg*>(&shown);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        dialog->show();
        EXPECT_EQ(dialog->PaperSizes()->currentData().toInt(), int(QPageSize::Legal));
        EXPECT_EQ(dialog->PaperSources()->currentData().toInt(), int(QPrinter::Auto));
        // Entries are found by the enum value kept as their data, not by text or position.
        // findData gives -1 for an absent value, which would leave the box with no choice.
        dialog->PaperSizes()->setCurrentIndex(dialog->PaperSizes()->findData(int(QPageSize::A3)));
        dialog->PaperSources()->setCurrentIndex(dialog->PaperSources()->findData(int(QPrinter::Manual)));
        // Clicks the real OK button, so the button's connection is tested along with the storing.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    };
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    SPageSetupChoice choice;
    choice.document = chart.get();
    ASSERT_TRUE(RunChartPageSetup(choice));
    EXPECT_EQ(AppPaperSize(), int(QPageSize::A3));
    EXPECT_EQ(AppPaperSource(), int(QPrinter::Manual));
    EXPECT_EQ(NewAppPrinter()->pageLayout().pageSize().id(), QPageSize::A3);
}

} // namespace
