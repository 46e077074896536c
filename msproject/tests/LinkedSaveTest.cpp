// Saving a linked chart lets Microsoft Project save the plan, but only a
// plan with changes it has not saved.
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"

#include <QFile>

#include <algorithm>

namespace {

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
        file.close();
        ASSERT_TRUE(OpenDataSource(model, m_path, QString(), QString()));
        ASSERT_TRUE(model.IsLinked());
        m_ui.statusTexts.clear();
    }

    QByteArray PlanFile() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool PlanHasUnsavedChanges()
    {
        const std::shared_ptr<CMSProjectServer> server = Server();
        return server && server->ActivePlan() && server->ActivePlan()->IsDirty();
    }

    bool Said(const QString& text) const
    {
        return std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(), text) != m_ui.statusTexts.end();
    }

    QString m_path;

    CInstalledMSProjectLink m_link;
};

TEST_F(LinkedSaveTest, SavingALinkedChartSavesThePlanOnlyWhenItHasUnsavedChanges)
{
    CProjectData model;
    OpenLinkedChart(model);
    const QString saving = QStringLiteral("Microsoft Project is Saving 'Small.xml'");
    const QByteArray untouched = PlanFile();
    ASSERT_FALSE(PlanHasUnsavedChanges());

    EXPECT_FALSE(DocumentLink().SaveLinkedPlan(model)) << "nothing to save";
    EXPECT_FALSE(Said(saving));
    EXPECT_EQ(PlanFile(), untouched);

    // An edit of the chart goes to the plan, which then has changes.
    ASSERT_TRUE(model.SetCurrentTask(model.FindTaskIndex(CTaskKey(11))));
    ASSERT_EQ(model.SetFieldFromText(FieldId::Text1, QStringLiteral("north"), true), 1);
    ASSERT_TRUE(PlanHasUnsavedChanges());
    EXPECT_TRUE(DocumentLink().SaveLinkedPlan(model));
    EXPECT_TRUE(Said(saving));
    EXPECT_TRUE(m_ui.statusTexts.back().isEmpty()) << "the text goes once the plan is saved";
    EXPECT_FALSE(PlanHasUnsavedChanges());
    EXPECT_TRUE(PlanFile().contains("north"));

    m_ui.statusTexts.clear();
    const QByteArray saved = PlanFile();
    EXPECT_FALSE(DocumentLink().SaveLinkedPlan(model)) << "saved already";
    EXPECT_FALSE(Said(saving));
    EXPECT_EQ(PlanFile(), saved);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
}

TEST_F(LinkedSaveTest, APlanMicrosoftProjectCannotSaveIsReportedWhenTheChartIsSaved)
{
    CProjectData model;
    OpenLinkedChart(model);
    ASSERT_TRUE(model.SetCurrentTask(model.FindTaskIndex(CTaskKey(12))));
    ASSERT_EQ(model.SetFieldFromText(FieldId::Text1, QStringLiteral("south"), true), 1);
    // Microsoft Project holds the plan read-only now: it saves it only
    // under another name.
    const QByteArray before = PlanFile();
    Server()->ActivePlan()->SetReadOnly();
    EXPECT_FALSE(DocumentLink().SaveLinkedPlan(model));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(
        m_ui.LastMessage().startsWith(QStringLiteral("Microsoft Project could not save 'Small.xml'.")))
        << m_ui.LastMessage().toStdString();
    EXPECT_EQ(PlanFile(), before) << "the plan file keeps what it had";
    EXPECT_TRUE(PlanHasUnsavedChanges()) << "the plan keeps its changes for a later save";
}

} // namespace
