#pragma once

#include "dialogs/taskinfo/TaskInfoCommand.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "document/ProjectDocument.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"

#include <QLineEdit>

#include <gtest/gtest.h>

// The sample chart in a document with fixed US English formats, and the
// sheet service filled in by each test instead of by the user.
class TaskInfoTest : public ::testing::Test
{
protected:
    TaskInfoTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        document.OnNewDocument();
        BuildSampleProject(document.GetProject());
        CTaskInfoSheet::RememberedPage() = 0;
    }

    CProjectData& Project() { return document.GetProject(); }
    // Opens the sheet on a row; fill edits the shown sheet and presses OK
    // or Cancel itself. True when the sheet was accepted.
    bool OpenOn(int row, const std::function<void(CTaskInfoSheet&)>& fill)
    {
        Project().SetCurrentRow(row);
        CTaskInfoSheetService::Runner runner = [&fill](CTaskInfoSheet& sheet) {
            sheet.show();
            fill(sheet);
            const int result = sheet.isVisible() ? QDialog::Rejected : sheet.result();
            sheet.hide();
            return result;
        };
        CServiceScope<CTaskInfoSheetService::Runner> running(CTaskInfoSheetService::SetRunner, &runner);
        return service.Show(document, row);
    }
    QString Text(int row, int field) { return Project().FormatTaskFieldAt(row, field, 0); }

    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CRecordingUiServices ui;
    CProjectDocument document;
    CTaskInfoSheetService service;
};
