/*
 * Installs the program's services for the libraries and takes them out again. SInstalled pairs a
 * service object of its own, or the address of one that lives elsewhere, with a CServiceScope that
 * registers it through a Set function. The adapters for user interface, entry field and view entry
 * bar keep no pointer to the main frame: they look it up through MainFrameOf in each call and fall
 * back to a neutral answer when there is none. The order of declaration in SInstalled decides both
 * installation and removal.
 */
#include "app/ProgramServices.h"

#include "app/CommandDialogServices.h"
#include "app/DocumentServices.h"
#include "app/EntryBar.h"
#include "app/LinkDialogs.h"
#include "app/MainFrame.h"
#include "app/ProgramDialogs.h"
#include "app/ProjectChartApp.h"
#include "app/ViewListServices.h"
#include "charts/export/PictureExport.h"
#include "charts/lumtreeview/ChartPageModes.h"
#include "charts/lumtreeview/CustomBoxSettings.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/print/ChartDocumentParts.h"
#include "charts/print/PrintPageModes.h"
#include "charts/sheet/ViewEntryBar.h"
#include "dialogs/files/FileDialogs.h"
#include "dialogs/taskinfo/TaskInfoCommand.h"
#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/DocumentParts.h"
#include "document/EntryField.h"
#include "document/LinkedEdits.h"
#include "document/ProjectDialogs.h"
#include "document/TaskInfoService.h"
#include "imaging/ImageFileWriter.h"
#include "model/format/Locale.h"
#include "model/project/ProjectLocale.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/gui/PrintDevice.h"
#include "styles/NetworkLayout.h"
#include "styles/ViewFormatDialogs.h"
#include "styles/ViewListShell.h"

#include <QFileInfo>

namespace {

// Null while the application has no main window, and also when that window is not a CMainFrame;
// callers have to test the result.
CMainFrame* MainFrameOf(CProjectChartApp& app)
{
    return dynamic_cast<CMainFrame*>(app.GetMainWnd());
}

} // namespace

// Target() chooses who receives the user interface calls. Because it looks up the frame anew, one
// installed object serves before the frame exists, while it lives and after it has gone.
class CProgramServices::CFrameUiServices : public CForwardingUiServices
{
public:
    explicit CFrameUiServices(CProjectChartApp& app) : m_app(app), m_startup(app) {}

protected:
    // The main frame once there is one.
    CUiServices& Target() override
    {
        CMainFrame* frame = MainFrameOf(m_app);
        // Both branches need one type: the cast turns the frame into a CUiServices&, to which
        // m_startup then converts by itself.
        return frame != nullptr ? static_cast<CUiServices&>(*frame) : m_startup;
    }

private:
    // Message boxes without a main frame.
    class CStartupServices : public CMessageOnlyUiServices
    {
    public:
        explicit CStartupServices(CProjectChartApp& app) : m_app(app) {}
        // The unnamed third argument is not passed on; DoMessageBox gets only the text, the type
        // and the help id.
        int MessageBox(const QString& text, unsigned type, const QString&, int helpId) override
        {
            return m_app.DoMessageBox(text, type, helpId);
        }

    private:
        CProjectChartApp& m_app; // not owned
    };

    CProjectChartApp& m_app; // not owned
    CStartupServices m_startup;
};

// Passes the entry field's calls to the main frame's entry bar, looked up anew in each call.
// Without a bar, queries answer as an empty, idle field would and actions do nothing, so callers
// need no test of their own.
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
    // Without a bar the answer is VK_RETURN, the same fallback as in
    // CFrameViewEntryBar::GetLastKey, so the two interfaces agree.
    int LastKey() const override
    {
        const CEntryField* field = Field();
        return field != nullptr ? field->LastKey() : VK_RETURN;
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
    // False only when the bar itself returns false. A missing frame or bar counts as success,
    // since there is no entry to commit; false would hold up callers that wait for the commit.
    bool CommitIfEditing() override
    {
        const CMainFrame* frame = MainFrameOf(m_app);
        return frame == nullptr || frame->EntryBar() == nullptr || frame->EntryBar()->CommitIfEditing();
    }

private:
    // Null without a frame, and also when the frame has no entry bar. Use the pointer within the
    // call and do not keep it, since the frame may go.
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
    // The bar's own m_toolTipText and the tool tip of its edit control are set together, so that
    // both hold the same text.
    void SetPrompt(const QString& prompt) override
    {
        if (CEntryBar* bar = Bar()) {
            bar->m_toolTipText = prompt;
            bar->Edit()->setToolTip(prompt);
        }
    }
    // A missing bar counts as read-only, because no text could be typed into it.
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
    // Focus comes first, so that the selection made afterwards stands whatever gaining the focus
    // did to it.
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
        return bar != nullptr ? bar->Edit()->m_lastKey : VK_RETURN;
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
    // Splits the proposed path into folder and name for the chooser: "/home/plans/Tower.pdf" gives
    // "/home/plans" and "Tower.pdf". absolutePath() resolves a relative path against the current
    // directory.
    bool ChoosePdfFile(const QString& proposedPath, QString& path) override
    {
        CFileDialogs::SRequest request;
        request.title = QStringLiteral("Print to PDF File");
        request.folder = QFileInfo(proposedPath).absolutePath();
        request.fileName = QFileInfo(proposedPath).fileName();
        request.filters = {QStringLiteral("PDF Files (*.pdf)")};
        int filter = 0;
        // An empty path counts as no choice even when the chooser returns true, so a caller that
        // gets true also has a file name.
        return FileDialogs().GetSaveFileName(request, path, filter) && !path.isEmpty();
    }
};

// Every service in the order it is installed; the members go last first,
// each scope putting back what it found.
struct CProgramServices::SInstalled
{
    // The body runs after all members below are built, so these services are already installed
    // when they get their stores. They receive addresses inside settings, not copies, which is why
    // settings has to outlive this object.
    SInstalled(CProjectChartApp& app, CProgramSettings& settings)
        : ui(app), documentApp(app), viewListShell(settings), entryField(app), viewEntryBar(app)
    {
        taskInfo.SetCustomFieldStore(&settings.customTaskFields);
        taskInfo.SetDocumentFolder(&settings.documentFolder);
        projectDialogs.SetRollupStore(&settings.rollups);
    }

    // Each service object stands before its scope. Members are destroyed in reverse order, so the
    // scope puts back the earlier service while the installed object still exists; swapping such a
    // pair would leave the registered pointer dangling in between. If a constructor throws midway,
    // the scopes already built are undone in the same way.
    CFrameUiServices ui;
    CServiceScope<CUiServices> uiScope{SetUiServices, &ui};
    // The field catalogue reads the user's locale settings; the formats
    // measure in its measurement system.
    CServiceScope<CLocale> localeScope{SetApplicationLocale, &GetFieldTable()};
    // The link services come by reference from functions and are not owned here, so they have
    // scopes but no object member.
    CServiceScope<CMSProjectLink> modelLinkScope{SetMSProjectLink, &MSProjectModelLink()};
    CServiceScope<CDocumentLink> documentLinkScope{SetDocumentLink, &MSProjectDocumentLink()};
    CServiceScope<CLinkedEdits> linkedEditsScope{SetLinkedEdits, &MSProjectLinkedEdits()};
    CAppDocumentServices documentApp;
    CServiceScope<CDocumentApp> documentAppScope{SetDocumentApp, &documentApp};
    CAppViewListShell viewListShell;
    CServiceScope<CViewListShell> viewListShellScope{SetViewListShell, &viewListShell};
    CFrameEntryField entryField;
    CServiceScope<CEntryField> entryFieldScope{SetEntryField, &entryField};
    CChartDocumentParts documentParts;
    CServiceScope<CDocumentPartsFactory> documentPartsScope{SetDocumentPartsFactory, &documentParts};
    CPrintPageModes pageModes;
    CServiceScope<CChartPageModes> pageModesScope{SetChartPageModes, &pageModes};
    CAppPrintDialogs printDialogs;
    CServiceScope<CPrintDialogs> printDialogsScope{SetPrintDialogs, &printDialogs};
    CFrameViewEntryBar viewEntryBar;
    CServiceScope<CViewEntryBar> viewEntryBarScope{SetViewEntryBar, &viewEntryBar};
    CTaskInfoSheetService taskInfo;
    CServiceScope<CTaskInfoService> taskInfoScope{SetTaskInfoService, &taskInfo};
    CAppProjectDialogs projectDialogs;
    CServiceScope<CProjectDialogs> projectDialogsScope{SetProjectDialogs, &projectDialogs};
    // This one object stands behind the scopes from groupsScope to goToScope, directly or through
    // FormatDialogs(). It has to be declared before the first of them so that it outlives them
    // all.
    CCommandDialogServices commandDialogs;
    CServiceScope<IGroupsDialog> groupsScope{SetGroupsDialog, &commandDialogs};
    CServiceScope<CPageSetupDialog> pageSetupScope{SetPageSetupDialog, &commandDialogs};
    CServiceScope<IViewFormatDialogs> formatScope{SetViewFormatDialogs, &commandDialogs.FormatDialogs()};
    CServiceScope<ICustomBoxDialog> customBoxScope{SetCustomBoxDialog, &commandDialogs.FormatDialogs()};
    CServiceScope<CBlockCellEditor> blockCellsScope{SetBlockCellEditor, &commandDialogs};
    CServiceScope<CLayoutBorderEditor> layoutBorderScope{SetLayoutBorderEditor, &commandDialogs};
    CServiceScope<INetworkDialogs> networkDialogsScope{SetNetworkDialogs, &commandDialogs};
    CServiceScope<CZoomDialog> zoomScope{SetZoomDialog, &commandDialogs};
    CServiceScope<CPlanningWizard> wizardScope{SetPlanningWizard, &commandDialogs};
    CServiceScope<CTaskSheetDialogs> sheetDialogsScope{SetTaskSheetDialogs, &commandDialogs};
    CServiceScope<CGoToDialog> goToScope{SetGoToDialog, &commandDialogs};
    CServiceScope<INetworkLayout> networkLayoutScope{SetNetworkLayout, &NetworkViewLayout()};
    CLinkDialogs linkDialogs;
    CServiceScope<CVersionListDialog> versionListScope{SetVersionListDialog, &linkDialogs};
    CServiceScope<CPlanFileDialog> planFileScope{SetPlanFileDialog, &linkDialogs};
    // Pictures are saved as every other file of the program is.
    CServiceScope<int(const QString&, const QByteArray&)> imageSaverScope{SetImageFileSaver,
                                                                          &SavePictureFileSafely};
};

CProgramServices::CProgramServices(CProjectChartApp& app, CProgramSettings& settings)
    : m_installed(std::make_unique<SInstalled>(app, settings))
{
}

// Defined here because the unique_ptr needs the complete SInstalled to delete it, and the header
// only declares that type. The deletion runs the scopes' destructors and so removes the services.
CProgramServices::~CProgramServices() = default;
