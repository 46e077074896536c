// The network chart's dialogs: Trace (the view's settings in, the chosen
// ones out; a limit that is no number of steps keeps the dialog open on it)
// and Task Dependency (a link's type and lag; "(None)" removes it).
#include "charts/network/NetworkDialogs.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/StepEdit.h"
#include "document/tests/DocumentTestSupport.h"

#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class NetworkChartDialogsTest : public DocumentTest
{
};

// The step controls wrap a line edit, so the tests reach through to it to type. A null control
// gives null, as does a control without a line edit, so one ASSERT_NE on the result covers both.
QLineEdit* StepLine(QWidget* control)
{
    return control != nullptr ? control->findChild<QLineEdit*>() : nullptr;
}

TEST_F(NetworkChartDialogsTest, TheChosenSettingsComeBackAndABadLimitIsRefused)
{
    CTraceDlg dialog;
    // The members go in before show(), which copies them into the controls; that is how the 3
    // below turns up as text in the limit's line.
    dialog.m_direction = static_cast<int>(TraceDirection::Backwards);
    dialog.m_count = 3;
    dialog.m_limited = true;
    dialog.show(); // loads the controls
    QLineEdit* limit = StepLine(dialog.Control(CTraceDlg::CountCtl));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialog.LimitCheck()->isChecked());

    struct Row
    {
        const char* typed;
        const char* message; // empty: taken
    };
    // One dialog serves all three rows, so their order counts: the refused ones come first,
    // because the row that is taken closes the dialog. "0" is an integer but outside 1 to 999,
    // "two" is no integer, and "12" passes.
    const Row rows[] = {
        {"0", "Please enter an integer between 1 and 999."}, {"two", "Please enter an integer."}, {"12", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Messages pile up over the rows, so without this the "12" row would still find the two
        // refusals before it.
        ui.messages.clear();
        limit->setText(QString::fromLatin1(row.typed));
        dialog.accept();
        if (*row.message != '\0') {
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(ui.messages.back().text, QString::fromLatin1(row.message));
            EXPECT_EQ(dialog.RefusedControlId(), CTraceDlg::CountCtl);
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            EXPECT_EQ(limit->text(), QString::fromLatin1(row.typed)) << "what was typed stays to be mended";
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
    // 12 is what the last row left behind; the refused rows have not stopped the later accept. The
    // direction was never touched and must come back as it went in.
    EXPECT_EQ(dialog.m_count, 12);
    EXPECT_EQ(dialog.m_direction, static_cast<int>(TraceDirection::Backwards));
    EXPECT_FALSE(dialog.m_showAll);
}

TEST_F(NetworkChartDialogsTest, ShowAllTasksEndsTheTraceWhateverIsTyped)
{
    CTraceDlg dialog;
    dialog.m_limited = true;
    dialog.show();
    dialog.DirectionButton(TraceDirection::Forwards)->setChecked(true);
    // With the limit switched on, accept() would refuse this text. The button must therefore end
    // the dialog without checking the field, which the empty message list below confirms.
    StepLine(dialog.Control(CTraceDlg::CountCtl))->setText(QStringLiteral("nonsense"));
    dialog.ShowAllButton()->click();
    EXPECT_TRUE(dialog.m_showAll);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NetworkChartDialogsTest, TaskDependencyShowsTheLinkAndTakesANewLagOrItsRemoval)
{
    const CProjectDocument document;
    const CNumberFormat& format = document.GetProject().GetNumberFormat();
    const int days = document.GetProject().Settings().DefaultDurationUnit();
    // One day counts 480 here, so two days are 2 * 480 = 960. Packed() gives the single int that
    // m_lag holds.
    const int twoDays = CPackedDuration(2 * 480, DurationUnit::Days).Packed();
    CTaskDependencyDlg dialog(format, days);
    dialog.m_from = QStringLiteral("Design");
    dialog.m_to = QStringLiteral("Build");
    // m_type is a position in the type list and not a LinkType value. IndexOfLinkType converts on
    // the way in and LinkTypeOfIndex on the way out; mixing the two would pick another link type.
    dialog.m_type = CTaskDependencyDlg::IndexOfLinkType(LinkType::StartToStart);
    dialog.m_lag = twoDays;
    dialog.show();
    EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::FromCtl))->text(),
              QStringLiteral("Design"));
    EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::ToCtl))->text(),
              QStringLiteral("Build"));
    EXPECT_EQ(dialog.TypeCombo()->currentText(), QStringLiteral("Start-to-Start (SS)"));
    QLineEdit* lag = StepLine(dialog.Control(CTaskDependencyDlg::LagCtl));
    ASSERT_NE(lag, nullptr);
    // The expected text comes from the document's own formatter, so the test holds whatever
    // wording that uses for two days.
    EXPECT_EQ(lag->text(), format.FormatPackedDurationEx(twoDays, DurationStyle::Letters));

    // A lag that is no duration: its message, the dialog open, the text kept.
    lag->setText(QStringLiteral("soon"));
    dialog.accept();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(dialog.RefusedControlId(), CTaskDependencyDlg::LagCtl);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(lag->text(), QStringLiteral("soon"));

    // The new lag is typed in the form the dialog itself shows. Three days are 3 * 480 = 1440, and
    // the text has to read back as the same packed value.
    lag->setText(format.FormatPackedDurationEx(CPackedDuration(3 * 480, DurationUnit::Days).Packed(),
                                               DurationStyle::Letters));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_lag, CPackedDuration(3 * 480, DurationUnit::Days).Packed());
    EXPECT_EQ(CTaskDependencyDlg::LinkTypeOfIndex(dialog.m_type), LinkType::StartToStart);
    EXPECT_FALSE(dialog.m_delete);

    // A fresh dialog is used because the first has been accepted and closed.
    CTaskDependencyDlg removing(format, days);
    removing.show();
    // kNone is a list position that stands for no link type, so LinkTypeOfIndex must answer it
    // with a negative number. A caller can tell removal from a change of type by that sign.
    removing.TypeCombo()->setCurrentIndex(CTaskDependencyDlg::kNone);
    removing.accept();
    EXPECT_EQ(removing.m_type, CTaskDependencyDlg::kNone);
    EXPECT_LT(CTaskDependencyDlg::LinkTypeOfIndex(removing.m_type), 0) << "no link type: the link goes";

    // Every link type comes back as the choice it shows.
    for (const int each :
         {LinkType::FinishToFinish, LinkType::FinishToStart, LinkType::StartToFinish, LinkType::StartToStart})
        EXPECT_EQ(CTaskDependencyDlg::LinkTypeOfIndex(CTaskDependencyDlg::IndexOfLinkType(each)), each);
}

} // namespace
