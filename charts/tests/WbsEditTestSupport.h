/*
 * Gives the editing tests a project of eight tasks, an open chart view on it and an entry field
 * they can type into. The fixture builds the project before opening the view, and its helpers turn
 * task ids into chart items and back, so tests never keep item handles.
 */
#pragma once

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/tests/ChartViewTestSupport.h"
#include "document/EntryField.h"
#include "platform/InstalledService.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <memory>
#include <vector>

// Top task "Plan"; "T1" over "T2" and "T3", "T3" over "T4"; "T5" over "T6"; the leaf "T7".
inline const std::vector<int> kEditOutline = {1, 2, 2, 3, 1, 2, 1};

// An entry field the view fills and the test types into.
class CTypedEntryField : public CEntryField
{
public:
    // Never being typed into and having no undo of its own, the field leaves both matters to the
    // view.
    bool IsBeingTypedInto() const override { return false; }
    bool CanUndo() const override { return false; }
    void Undo() override {}
    void ShowValue(const QString& value, bool canWrite, const QString& tip) override
    {
        text = value;
        writable = canWrite;
        toolTip = tip;
    }
    QString Text() const override { return text; }
    void SelectAllText() override { ++selected; }
    int LastKey() const override { return lastKey; }

    QString text;
    QString toolTip;
    bool writable = false;
    // Counts the calls of SelectAllText.
    int selected = 0;
    int lastKey = VK_RETURN;
};

class WbsEditTest : public ChartViewTest
{
protected:
    WbsEditTest()
    {
        // The entry field is already installed here, since members are set up before the
        // constructor's body runs.
        BuildProject(kEditOutline);
        view = OpenView();
    }

    LumTreeHandle Item(int id) const { return ItemOf(*view, id); }
    int IdOf(LumTreeHandle item) const { return document.GetProject().GetTaskID(view->TaskOfItem(item)); }
    void MakeCurrent(int id) { view->Chart().SetCurrent(Item(id)); }
    int CurrentId() const { return IdOf(view->GetCurrentItem()); }

    std::vector<int> SelectedIds() const
    {
        std::vector<int> ids;
        for (const LumTreeHandle item : Items(view->Chart()))
            if (view->Chart().IsItemSelected(item))
                ids.push_back(IdOf(item));
        return ids;
    }

    QRect BoxOf(int id) const
    {
        LumTreeRect box;
        EXPECT_TRUE(view->Chart().GetPartRect(Item(id), LTPART::BOX, box));
        // The chart's right and bottom lie one past the box, while QRect's corners are inclusive:
        // 10 to 70 becomes 10 to 69, a width of 60.
        return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Command(int id) { ASSERT_TRUE(view->OnCmdMsg(id)) << id; }

    void Rename(int id, const char* name)
    {
        CProjectData& project = document.GetProject();
        project.GetTask(project.FindTaskIndex(TestKey(id)))->SetText(FieldId::Name, QString::fromUtf8(name));
        Send(Hint::Rebuild);
    }

    CTypedEntryField entry;
    std::unique_ptr<CProjectVOKView> view;
    // Declared after the view, so it ends first; the field itself outlives both.
    CServiceScope<CEntryField> m_entryInstalled{SetEntryField, &entry};
};
