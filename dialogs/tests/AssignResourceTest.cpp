/*
 * Tests how ticked resource names become a task's assignment text, first through the static
 * function `Assign` with plain strings, then through the whole path from the Resources button to
 * the project. In the second test a runner works the dialog in code, so nothing waits for a user.
 */
#include "TaskInfoTestSupport.h"

#include "dialogs/project/AssignResourceDialog.h"
#include "platform/InstalledService.h"

#include <QListWidget>
#include <QPushButton>

namespace {

TEST(AssignResource, TicksChangeOnlyTheResourcesOfTheList)
{
    const QStringList resources = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    const struct
    {
        const char* name;
        std::vector<bool> checked;
        const char* text;
        const char* result;
    } cases[] = {
        {"other names and units stay", {true, true}, "Ann[50%], Dock crew", "Ann[50%],Dock crew,Bob"},
        {"unticked ones leave", {false, false}, "Ann, Bob", ""},
        {"one out, one in", {false, true}, "Ann[50%],Dock crew", "Dock crew,Bob"},
        {"nothing ticked, nothing listed", {false, false}, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CAssignResourceDlg::Assign(resources, c.checked, QString::fromUtf8(c.text), QLatin1Char(',')),
            QString::fromUtf8(c.result))
            << c.name;
}

TEST_F(TaskInfoTest, ResourcesButtonAssignsThroughTheDialog)
{
    QStringList shown;
    AssignResourceRunner runner = [&shown](CAssignResourceDlg& dialog) {
        dialog.show();
        QListWidget* list = dialog.ListWidget();
        // The ticks are read before the test adds its own, so `shown` holds what the dialog opened
        // with.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                shown.append(list->item(i)->text());
        list->item(1)->setCheckState(Qt::Checked);
        dialog.accept();
        return dialog.result();
    };
    // The scope holds the runner's address, so the runner is declared first and outlives it.
    CServiceScope<AssignResourceRunner> running(SetAssignResourceRunner, &runner);
    const QStringList names = Project().Resources().GetResourceNames();
    ASSERT_GE(names.size(), 2);
    ASSERT_TRUE(OpenOn(3, [](CTaskInfoSheet& sheet) {
        CTaskInfoGeneralPage& page = sheet.GeneralPage();
        page.ResourcesButton()->click();
        sheet.accept();
    }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("  ") + names[0]}) << "the task's own resource is ticked";
    EXPECT_EQ(Project().GetTask(3)->GetText(FieldId::TaskResourceInfo).isEmpty(), false);
    Project().SetCurrentRow(3);
    EXPECT_EQ(Project().GetTaskResourceText(3, FieldId::ResourceNames),
              names[0] + Project().GetListSeparator() + names[1]);
}

} // namespace
