#include "app/ProgramServices.h"
#include "app/CommandDialogServices.h"

#include "app/DocumentServices.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ProgramDialogs.h"
#include "app/ProjectChartApp.h"
#include "app/ViewListServices.h"
#include "charts/print/ChartDocumentParts.h"
#include "charts/print/PrintPageModes.h"
#include "charts/sheet/ViewEntryBar.h"
#include "dialogs/files/FileDialogs.h"
#include "dialogs/taskinfo/TaskInfoCommand.h"
#include "document/DocumentApp.h"
#include "document/EntryField.h"
#include "platform/gui/PrintDevice.h"
#include "styles/ViewListShell.h"

#include <QFileInfo>

namespace {

CMainFrame* MainFrameOf(CProjectChartApp& app)
{
    return dynamic_cast<CMainFrame*>(app.GetMainWnd());
}

} // namespace

class CProgramServices::CFrameUiServices : public CUiServices
{
public:
    explicit CFrameUiServices(CProjectChartApp& app) : m_app(app), m_startup(app) {}

    int MessageBox(const QString& text, unsigned type, const QString& caption, int helpId) override
    {
        return Current().MessageBox(text, type, caption, helpId);
    }
    void SetStatusText(const QString& text) override { Current().SetStatusText(text); }
    void SetMessageTextIfChanged(const QString& text) override { Current().SetMessageTextIfChanged(text); }
    void ProgressSetText(const QString& text) override { Current().ProgressSetText(text); }
    void ProgressSetRange(int low, int high, int step) override
    {
        Current().ProgressSetRange(low, high, step);
    }
    void ProgressSetPos(int position) override { Current().ProgressSetPos(position); }
    void ProgressOffsetPos(int delta) override { Current().ProgressOffsetPos(delta); }
    void ProgressClear() override { Current().ProgressClear(); }
    void BeginWaitCursor() override { Current().BeginWaitCursor(); }
    void EndWaitCursor() override { Current().EndWaitCursor(); }

private:
    // Message boxes without a main frame.
    class CStartupServices : public CMessageOnlyUiServices
    {
    public:
        explicit CStartupServices(CProjectChartApp& app) : m_app(app) {}
        int MessageBox(const QString& text, unsigned type, const QString&, int helpId) override
        {
            return m_app.DoMessageBox(text, type, helpId);
        }

    private:
        CProjectChartApp& m_app; // not owned
    };

    CUiServices& Current()
    {
        CMainFrame* frame = MainFrameOf(m_app);
        return frame != nullptr ? static_cast<CUiServices&>(*frame) : m_startup;
    }

    CProjectChartApp& m_app; // not owned
    CStartupServices m_startup;
};

class CProgramServices::CFrameEntryField : public CEntryField
{
public:
    explicit CFrameEntryField(CProjectChartApp& app) : m_app(app) {}

    bool IsBeingTypedInto() const override
    {
        const CEntryField* field = Field();
        return field != nullptr && field->IsBeingTypedInto();
    }
    bool CanUndo() const override
    {
        const CEntryField* field = Field();
        return field != nullptr && field->CanUndo();
    }
    void Undo() override
    {
        if (CEntryField* field = Field())
            field->Undo();
    }
    void ShowValue(const QString& text, bool writable, const QString& toolTip) override
    {
        if (CEntryField* field = Field())
            field->ShowValue(text, writable, toolTip);
    }
    QString Text() const override
    {
        const CEntryField* field = Field();
        return field != nullptr ? field->Text() : QString();
    }
    void SetText(const QString& text) override
    {
        if (CEntryField* field = Field())
            field->SetText(text);
    }
    int LastKey() const override
    {
        const CEntryField* field = Field();
        return field != nullptr ? field->LastKey() : kEnterKey;
    }
    void BeginEntry(char32_t character) override
    {
        if (CEntryField* field = Field())
            field->BeginEntry(character);
    }
    void SelectAllText() override
    {
        if (CEntryField* field = Field())
            field->SelectAllText();
    }
    int SpinStep() const override
    {
        const CEntryField* field = Field();
        return field != nullptr ? field->SpinStep() : 0;
    }
    bool HasSelectedText() const override
    {
        const CEntryField* field = Field();
        return field != nullptr && field->HasSelectedText();
    }
    void Cut() override
    {
        if (CEntryField* field = Field())
            field->Cut();
    }
    void Copy() override
    {
        if (CEntryField* field = Field())
            field->Copy();
    }
    void Paste() override
    {
        if (CEntryField* field = Field())
            field->Paste();
    }
    void Clear() override
    {
        if (CEntryField* field = Field())
            field->Clear();
    }
    bool CommitIfEditing() override
    {
        const CMainFrame* frame = MainFrameOf(m_app);
        return frame == nullptr || frame->EntryBar() == nullptr || frame->EntryBar()->CommitIfEditing();
    }

private:
    CEntryField* Field() const
    {
        const CMainFrame* frame = MainFrameOf(m_app);
        return frame != nullptr ? frame->EntryBar() : nullptr;
    }

    CProjectChartApp& m_app; // not owned
};

// The main frame's entry bar as the views drive it; without a frame, a
// field that keeps nothing and takes every commit.
class CProgramServices::CFrameViewEntryBar : public CViewEntryBar
{
public:
    explicit CFrameViewEntryBar(CProjectChartApp& app) : m_app(app) {}

    bool CommitIfEditing() override
    {
        CEntryBar* bar = Bar();
        return bar == nullptr || bar->CommitIfEditing();
    }
    bool IsEditing() const override
    {
        const CEntryBar* bar = Bar();
        return bar != nullptr && bar->IsEditing();
    }
    QString GetText() const override
    {
        const CEntryBar* bar = Bar();
        return bar != nullptr ? bar->Edit()->text() : QString();
    }
    void SetText(const QString& text) override
    {
        if (CEntryBar* bar = Bar())
            bar->Edit()->setText(text);
    }
    void SetPrompt(const QString& prompt) override
    {
        if (CEntryBar* bar = Bar()) {
            bar->m_toolTipText = prompt;
            bar->Edit()->setToolTip(prompt);
        }
    }
    bool IsReadOnly() const override
    {
        const CEntryBar* bar = Bar();
        return bar == nullptr || bar->Edit()->isReadOnly();
    }
    void SetReadOnly(bool readOnly) override
    {
        if (CEntryBar* bar = Bar())
            bar->Edit()->setReadOnly(readOnly);
    }
    void ShowSpin(bool show) override
    {
        if (CEntryBar* bar = Bar())
            bar->ShowSpin(show);
    }
    int GetSpinDelta() const override
    {
        const CEntryBar* bar = Bar();
        return bar != nullptr ? bar->m_spinDelta : 0;
    }
    void FocusAndSelectAll() override
    {
        if (CEntryBar* bar = Bar()) {
            bar->Edit()->setFocus();
            bar->Edit()->selectAll();
        }
    }
    int GetLastKey() const override
    {
        const CEntryBar* bar = Bar();
        return bar != nullptr ? bar->Edit()->m_lastKey : CEntryEdit::kEnter;
    }
    void SetLastKey(int key) override
    {
        if (CEntryBar* bar = Bar())
            bar->Edit()->m_lastKey = key;
    }

private:
    CEntryBar* Bar() const
    {
        const CMainFrame* frame = MainFrameOf(m_app);
        return frame != nullptr ? frame->EntryBar() : nullptr;
    }

    CProjectChartApp& m_app; // not owned
};

// Qt's printers and print dialog; the PDF of a job without printer is
// named through the program's own file choosers.
class CProgramServices::CAppPrintDialogs : public CQtPrintDialogs
{
public:
    bool ChoosePdfFile(const QString& proposedPath, QString& path) override
    {
        CFileDialogs::SRequest request;
        request.title = QStringLiteral("Print to PDF File");
        request.folder = QFileInfo(proposedPath).absolutePath();
        request.fileName = QFileInfo(proposedPath).fileName();
        request.filters = {QStringLiteral("PDF Files (*.pdf)")};
        int filter = 0;
        return FileDialogs().GetSaveFileName(request, path, filter) && !path.isEmpty();
    }
};

CProgramServices::CProgramServices(CProjectChartApp& app, CProgramSettings& settings)
    : m_uiServices(std::make_unique<CFrameUiServices>(app)),
      m_documentServices(std::make_unique<CAppDocumentServices>(app)),
      m_viewListShell(std::make_unique<CAppViewListShell>(settings)),
      m_entryField(std::make_unique<CFrameEntryField>(app)),
      m_documentParts(std::make_unique<CChartDocumentParts>()),
      m_pageModes(std::make_unique<CPrintPageModes>()), m_printDialogs(std::make_unique<CAppPrintDialogs>()),
      m_previousUi(&InstalledUiServices()), m_previousDocumentApp(&DocumentApp()),
      m_previousViewListShell(&ViewListShell()), m_previousEntryField(&EntryField()),
      m_previousDocumentParts(&DocumentPartsFactory()), m_previousPageModes(&ChartPageModes()),
      m_previousPrintDialogs(&PrintDialogs()), m_viewEntryBar(std::make_unique<CFrameViewEntryBar>(app)),
      m_previousViewEntryBar(&ViewEntryBar()), m_taskInfo(std::make_unique<CTaskInfoSheetService>()),
      m_previousTaskInfo(&TaskInfoService()), m_projectDialogs(std::make_unique<CAppProjectDialogs>()),
      m_previousProjectDialogs(&ProjectDialogs()),
      m_commandDialogs(std::make_unique<CCommandDialogServices>())
{
    SetUiServices(m_uiServices.get());
    SetDocumentApp(m_documentServices.get());
    SetViewListShell(m_viewListShell.get());
    SetEntryField(m_entryField.get());
    SetDocumentPartsFactory(m_documentParts.get());
    SetChartPageModes(m_pageModes.get());
    SetPrintDialogs(m_printDialogs.get());
    SetViewEntryBar(m_viewEntryBar.get());
    m_taskInfo->SetCustomFieldStore(&settings.customTaskFields);
    m_taskInfo->SetDocumentFolder(&settings.documentFolder);
    SetTaskInfoService(m_taskInfo.get());
    m_projectDialogs->SetRollupStore(&settings.rollups);
    SetProjectDialogs(m_projectDialogs.get());
}

CProgramServices::~CProgramServices()
{
    m_commandDialogs.reset();
    SetProjectDialogs(m_previousProjectDialogs);
    SetTaskInfoService(m_previousTaskInfo);
    SetViewEntryBar(m_previousViewEntryBar);
    SetPrintDialogs(m_previousPrintDialogs);
    SetChartPageModes(m_previousPageModes);
    SetDocumentPartsFactory(m_previousDocumentParts);
    SetEntryField(m_previousEntryField);
    SetViewListShell(m_previousViewListShell);
    SetDocumentApp(m_previousDocumentApp);
    SetUiServices(m_previousUi);
}
