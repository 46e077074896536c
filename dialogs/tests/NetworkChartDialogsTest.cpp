// The network chart's dialogs: Trace (the view's settings in, the chosen
// ones out; a limit that is no number of steps keeps the dialog open on it)
// and Task Dependency (a link's type and lag; "(None)" removes it).
#include "dialogs/NetworkChartDialogs.h"
#include "document/tests/DocumentTestSupport.h"

#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class NetworkChartDialogsTest : public DocumentTest
{
};

TEST_F(NetworkChartDialogsTest, TheChosenSettingsComeBackAndABadLimitIsRefused)
{
    STraceSettings start;
    start.direction = 1;
    start.limit = 3;
    start.limited = true;
    CTraceDlg dialog(start);
    dialog.show(); // loads the controls
    auto* limit = static_cast<QLineEdit*>(dialog.Control(CTraceDlg::LimitEdit));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->text(), QStringLiteral("3"));
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog.Control(CTraceDlg::LimitCheck))->isChecked());

    struct Row
    {
        const char* typed;
        const char* message; // empty: taken
    };
    const Row rows[] = {{"0", "Please enter an integer between 1 and 9999."},
                        {"two", "Please enter an integer."},
                        {"12", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        ui.messages.clear();
        limit->setText(QString::fromLatin1(row.typed));
        dialog.accept();
        if (*row.message != '\0') {
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(ui.messages.back().text, QString::fromLatin1(row.message));
            EXPECT_EQ(dialog.RefusedControlId(), CTraceDlg::LimitEdit);
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            EXPECT_EQ(limit->text(), QString::fromLatin1(row.typed)) << "what was typed stays to be mended";
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
    EXPECT_EQ(dialog.Settings().limit, 12);
    EXPECT_EQ(dialog.Settings().direction, 1);
    EXPECT_FALSE(dialog.Settings().showAll);
}

TEST_F(NetworkChartDialogsTest, ShowAllTasksEndsTheTraceWhateverIsTyped)
{
    STraceSettings start;
    CTraceDlg dialog(start);
    dialog.show();
    static_cast<QRadioButton*>(dialog.findChildren<QRadioButton*>().front())->setChecked(true);
    static_cast<QLineEdit*>(dialog.Control(CTraceDlg::LimitEdit))->setText(QStringLiteral("nonsense"));
    dialog.ShowAllTasks();
    EXPECT_TRUE(dialog.Settings().showAll);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NetworkChartDialogsTest, TaskDependencyShowsTheLinkAndTakesANewLagOrItsRemoval)
{
    const CProjectDocument document;
    const CNumberFormat& format = document.GetProject().GetNumberFormat();
    SDependencyEdit link;
    link.predecessorText = QStringLiteral("Design");
    link.successorText = QStringLiteral("Build");
    link.type = LinkType::StartToStart;
    link.lag = CPackedDuration(2 * 480, DurationUnit::Days).Packed();
    link.format = &format;
    CTaskDependencyDlg dialog(link);
    dialog.show();
    EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::FromLabel))->text(),
              QStringLiteral("Design"));
    EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::ToLabel))->text(),
              QStringLiteral("Build"));
    auto* type = dialog.findChild<QComboBox*>();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), QStringLiteral("Start-to-Start (SS)"));
    auto* lag = static_cast<QLineEdit*>(dialog.Control(CTaskDependencyDlg::LagEdit));
    EXPECT_EQ(lag->text(), format.FormatPackedDurationEx(link.lag, 0));

    // A lag that is no duration: its message, the dialog open, the text kept.
    lag->setText(QStringLiteral("soon"));
    dialog.accept();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(dialog.RefusedControlId(), CTaskDependencyDlg::LagEdit);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(lag->text(), QStringLiteral("soon"));

    lag->setText(format.FormatPackedDurationEx(CPackedDuration(3 * 480, DurationUnit::Days).Packed(), 0));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Link().lag, CPackedDuration(3 * 480, DurationUnit::Days).Packed());
    EXPECT_EQ(dialog.Link().type, LinkType::StartToStart);
    EXPECT_FALSE(dialog.Link().remove);

    CTaskDependencyDlg removing(link);
    removing.show();
    removing.findChild<QComboBox*>()->setCurrentIndex(4);
    removing.accept();
    EXPECT_TRUE(removing.Link().remove);

    // Every link type comes back as the choice it shows.
    for (const int each :
         {LinkType::FinishToFinish, LinkType::FinishToStart, LinkType::StartToFinish, LinkType::StartToStart})
        EXPECT_EQ(CTaskDependencyDlg::TypeOfChoice(CTaskDependencyDlg::ChoiceOfType(each)), each);
}

} // namespace
