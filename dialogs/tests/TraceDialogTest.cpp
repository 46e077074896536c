// The Trace dialog: the view's settings in, the chosen ones out; a limit
// that is no number of steps keeps the dialog open on it.
#include "dialogs/TraceDialog.h"
#include "document/tests/DocumentTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class TraceDialogTest : public DocumentTest
{
};

TEST_F(TraceDialogTest, TheChosenSettingsComeBackAndABadLimitIsRefused)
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
    // The order matters, since one dialog serves all rows: the refused entries come first because
    // the valid one closes it. 0 is a number out of range and two is no number at all, so each has
    // its own message.
    const Row rows[] = {{"0", "Please enter an integer between 1 and 9999."},
                        {"two", "Please enter an integer."},
                        {"12", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Without this, a message from the row before could pass for this row's, and the last row
        // could not show that none came.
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
    // The limit is the typed 12 and no longer the initial 3, while the direction comes back as it
    // was given.
    EXPECT_EQ(dialog.Settings().limit, 12);
    EXPECT_EQ(dialog.Settings().direction, 1);
    EXPECT_FALSE(dialog.Settings().showAll);
}

TEST_F(TraceDialogTest, ShowAllTasksEndsTheTraceWhateverIsTyped)
{
    STraceSettings start;
    CTraceDlg dialog(start);
    dialog.show();
    static_cast<QRadioButton*>(dialog.findChildren<QRadioButton*>().front())->setChecked(true);
    static_cast<QLineEdit*>(dialog.Control(CTraceDlg::LimitEdit))->setText(QStringLiteral("nonsense"));
    // Accepts the dialog without checking the limit: the same text would make accept show a
    // message and keep the dialog open.
    dialog.ShowAllTasks();
    EXPECT_TRUE(dialog.Settings().showAll);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
