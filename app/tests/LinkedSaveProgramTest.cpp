// File Save on a chart of a plan lets Microsoft Project save the plan only
// when the plan has changes it has not saved.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/PlanFileFixture.h"
#include "model/fields/FieldIds.h"
#include "msproject/link/MSProjectApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

class LinkedSaveProgramTest : public CPlanFileFixture
{
protected:
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool SaidSaving() const
    {
        return std::find(ui.statusTexts.begin(), ui.statusTexts.end(),
                         QStringLiteral("Microsoft Project is Saving 'Garden.xml'")) != ui.statusTexts.end();
    }
};

TEST_F(LinkedSaveProgramTest, FileSaveSavesThePlanOnlyWhenItHasUnsavedChanges)
{
    CMSProjectApp running;
    QString plan;
    auto* chart = OpenGardenBesideMSProject(running, plan);
    ASSERT_NE(chart, nullptr);
    CMainFrame& main = *GetMainFrame();
    const QByteArray untouched = Bytes(plan);
    const QDateTime written = QFileInfo(plan).lastModified();

    // Nothing changed in the plan: the chart file is written, the plan file
    // is left as it is.
    ui.statusTexts.clear();
    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Garden chart.vok"));
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    EXPECT_TRUE(QFile::exists(dialogs.path));
    EXPECT_FALSE(SaidSaving());
    EXPECT_EQ(Bytes(plan), untouched);
    EXPECT_EQ(QFileInfo(plan).lastModified(), written);

    // An edit went to the plan: saving the chart saves the plan.
    main.ExecuteCommand(Cmd::TaskSheetView);
    Type(4, FieldId::Name, QStringLiteral("Water well"));
    ui.statusTexts.clear();
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    EXPECT_TRUE(SaidSaving());
    EXPECT_TRUE(Bytes(plan).contains("Water well"));

    // Saved once, the plan is not saved again.
    const QByteArray saved = Bytes(plan);
    chart->SetModifiedFlag(true);
    ui.statusTexts.clear();
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    EXPECT_FALSE(SaidSaving());
    EXPECT_EQ(Bytes(plan), saved);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    running.Release();
}

} // namespace
