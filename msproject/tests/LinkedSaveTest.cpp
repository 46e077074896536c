// Saving a linked chart lets Microsoft Project save the plan, but only a
// plan with changes it has not saved.
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/link/TransferChart.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkDialogAnswers.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"

#include <QFile>

#include <algorithm>

namespace {

// A save is judged by the bytes of the plan file, the plan's own mark of unsaved changes and the
// texts shown to the user.
class LinkedSaveTest : public CLinkFixture
{
protected:
    // A chart linked to the small plan; the plan keeps a current date, so
    // the chart stays linked.
    void OpenLinkedChart(CProjectData& model)
    {
        m_path = m_files.filePath(QStringLiteral("Small.xml"));
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SmallPlanXml().replace("<StartDate>",
                                          "<CurrentDate>2026-03-02T08:00:00</CurrentDate><StartDate>"));
        // Closing writes out what is still buffered; OpenDataSource reads the same path next.
        file.close();
        ASSERT_TRUE(OpenDataSource(model, m_path, QString(), QString()));
        ASSERT_TRUE(model.IsLinked());
        // Drops the texts shown while opening, so that Said answers only for what a test does
        // afterwards.
        m_ui.statusTexts.clear();
    }

    // Reads the file anew at each call, so two results can be compared across a save. A file that
    // cannot be opened gives an empty array.
    QByteArray PlanFile() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // True needs a running server, an active plan and changes in it; false may mean that one of
    // the first two is absent.
    static bool PlanHasUnsavedChanges()
    {
        const std::shared_ptr<CMSProjectServer> server = Server();
        return server && server->ActivePlan() && server->ActivePlan()->IsDirty();
    }

    // Searches every text since the last clear, not just the last one, because an empty text
    // follows once the save is done.
    bool Said(const QString& text) const
    {
        return std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(), text) != m_ui.statusTexts.end();
    }

    QString m_path;

    // No test calls it; it only has to live as long as the test. As a member of the derived class
    // it is destroyed before those of CLinkFixture.
    CInstalledMSProjectLink m_link;
};

TEST_F(LinkedSaveTest, SavingALinkedChartSavesThePlanOnlyWhenItHasUnsavedChanges)
{
    CProjectData model;
    OpenLinkedChart(model);
    const QString saving = QStringLiteral("Microsoft Project is Saving 'Small.xml'");
    const QByteArray untouched = PlanFile();
    ASSERT_FALSE(PlanHasUnsavedChanges());

    // SaveLinkedPlan returns true only when the plan was saved. Both "nothing to save" and a
    // failed save give false; the message shown tells them apart.
    EXPECT_FALSE(DocumentLink().SaveLinkedPlan(model)) << "nothing to save";
    EXPECT_FALSE(Said(saving));
    EXPECT_EQ(PlanFile(), untouched);

    // An edit of the chart goes to the plan, which then has changes.
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(11))));
    ASSERT_EQ(SetLinkedField(model, model.GetCurrentRow(), FieldId::Text1, QStringLiteral("north"), nullptr),
              FieldEditResult::Stored);
    ASSERT_TRUE(PlanHasUnsavedChanges());
    EXPECT_TRUE(DocumentLink().SaveLinkedPlan(model));
    EXPECT_TRUE(Said(saving));
    EXPECT_TRUE(m_ui.statusTexts.back().isEmpty()) << "the text goes once the plan is saved";
    EXPECT_FALSE(PlanHasUnsavedChanges());
    EXPECT_TRUE(PlanFile().contains("north"));

    // Without this, Said would find the text of the save just made.
    m_ui.statusTexts.clear();
    const QByteArray saved = PlanFile();
    EXPECT_FALSE(DocumentLink().SaveLinkedPlan(model)) << "saved already";
    EXPECT_FALSE(Said(saving));
    EXPECT_EQ(PlanFile(), saved);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    // Each wait cursor shown has been taken away again, after the saves that did nothing as well.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
}

TEST_F(LinkedSaveTest, APlanMicrosoftProjectCannotSaveIsReportedWhenTheChartIsSaved)
{
    CProjectData model;
    OpenLinkedChart(model);
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(12))));
    // The edit comes before the plan turns read-only, so that there is a change the save must try
    // to write.
    ASSERT_EQ(SetLinkedField(model, model.GetCurrentRow(), FieldId::Text1, QStringLiteral("south"), nullptr),
              FieldEditResult::Stored);
    // Microsoft Project holds the plan read-only now: it saves it only
    // under another name.
    const QByteArray before = PlanFile();
    // Only the open plan is marked; the file's permissions stay as they were, so the refusal comes
    // from the plan.
    Server()->ActivePlan()->SetReadOnly();
    EXPECT_FALSE(DocumentLink().SaveLinkedPlan(model));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(
        m_ui.LastMessage().startsWith(QStringLiteral("Microsoft Project could not save 'Small.xml'.")))
        << m_ui.LastMessage().toStdString();
    EXPECT_EQ(PlanFile(), before) << "the plan file keeps what it had";
    EXPECT_TRUE(PlanHasUnsavedChanges()) << "the plan keeps its changes for a later save";
}

// A plan whose file is read-only says so when it opens; the chart's save,
// which the plan cannot take, offers the plan a new name, and the plan's
// edits are saved there with the chart following it.
TEST_F(LinkedSaveTest, AReadOnlyPlanSaysSoAndItsEditsAreSavedUnderANewName)
{
    // Written out here instead of through OpenLinkedChart, which opens the plan at once: the file
    // must become read-only between writing and opening.
    m_path = m_files.filePath(QStringLiteral("Small.xml"));
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        SmallPlanXml().replace("<StartDate>", "<CurrentDate>2026-03-02T08:00:00</CurrentDate><StartDate>"));
    file.close();
    QFile::setPermissions(m_path, QFileDevice::ReadOwner);
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, m_path, QString(), QString()));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.LastMessage(),
              QStringLiteral("'Small.xml' is read-only and was opened Read-Only: changes to "
                             "the plan can be saved only under a new name."));

    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(12))));
    ASSERT_EQ(SetLinkedField(model, model.GetCurrentRow(), FieldId::Text1, QStringLiteral("south"), nullptr),
              FieldEditResult::Stored);
    const QByteArray before = PlanFile();
    const QString renamed = m_files.filePath(QStringLiteral("Small copy.xml"));
    SPlanFileRequest asked;
    {
        // Answers the request for a file name while this block lasts. It keeps the request in
        // asked, which is declared outside so that it can be checked afterwards, and returns true
        // as if the user had chosen the path.
        const CPlanFileAnswer newName(
            [&asked, renamed](const SPlanFileRequest& request, QString& path, int&) {
                asked = request;
                path = renamed;
                return true;
            });
        // Declined, the plan keeps its changes; accepted, they are saved.
        for (const int answer : {ID::NO, ID::YES}) {
            // Also drops the message from opening the plan, so the count of one below is this
            // round's question alone.
            m_ui.messages.clear();
            m_ui.answers = {answer};
            EXPECT_EQ(DocumentLink().SaveLinkedPlan(model), answer == ID::YES);
            ASSERT_EQ(m_ui.messages.size(), 1u) << m_ui.LastMessage().toStdString();
            EXPECT_TRUE(m_ui.LastMessage().startsWith(
                QStringLiteral("Microsoft Project could not save 'Small.xml'.")));
            EXPECT_TRUE(m_ui.LastMessage().endsWith(QStringLiteral("\n\nSave the plan under a new name?")));
            EXPECT_EQ(PlanHasUnsavedChanges(), answer == ID::NO);
        }
    }
    // The title is set only if the request for a name was made, so it also proves that the answer
    // above was used.
    EXPECT_EQ(asked.title, QStringLiteral("Save Microsoft Project plan as"));
    EXPECT_EQ(PlanFile(), before) << "the read-only file keeps what it had";
    QFile copy(renamed);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().contains("south"));
    EXPECT_EQ(model.GetLinkPath(), renamed) << "the chart follows its plan";
}

} // namespace
