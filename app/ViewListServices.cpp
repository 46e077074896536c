/*
 * Gives a document's view list what it needs from the application: the template folder, the file
 * choosers for view files, and a chart window with the right kind of view. ChooseViewFiles turns
 * the caller's filter text into chooser filters, starts in the folder kept in the settings and
 * stores the folder of the first chosen file there. ShowInActiveFrame returns true only when it
 * replaced the frame's view.
 */
#include "app/ViewListServices.h"

#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "dialogs/files/FileDialogs.h"
#include "platform/RuntimeClass.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/View.h"
#include "styles/ViewStyle.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <memory>

QStringList FileChooserFilters(const QString& filterText)
{
    const QStringList parts = filterText.split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns come in pairs; the closing bars of "All Files|*.*||" leave empty parts,
    // and the empty name ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        // "*.*" means every file there; Qt's chooser reads it as names with a dot.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters;
}

QString CAppViewListShell::GetTemplateFolder()
{
    return m_settings.templateFolder;
}

bool CAppViewListShell::ChooseViewFiles(const SViewFileDialog& dialog, QStringList& paths)
{
    CFileDialogs::SRequest request;
    request.title = dialog.title;
    request.folder = m_settings.currentTemplateFolder;
    request.filters = FileChooserFilters(dialog.filter);
    if (!dialog.proposedName.isEmpty())
        request.fileName = QDir(request.folder).filePath(dialog.proposedName);
    int filterIndex = 0;
    paths.clear();
    bool chosen = false;
    if (dialog.open && dialog.multiple) {
        chosen = FileDialogs().GetOpenFileNames(request, paths, filterIndex);
    } else {
        QString path;
        chosen = dialog.open ? FileDialogs().GetOpenFileName(request, path, filterIndex)
                             : FileDialogs().GetSaveFileName(request, path, filterIndex);
        // Saving only: "plan" with the extension "vov" becomes "plan.vov", while a name with any
        // suffix stays as typed.
        if (chosen && !dialog.open && QFileInfo(path).suffix().isEmpty() && !dialog.defaultExtension.isEmpty())
            path += QLatin1Char('.') + dialog.defaultExtension;
        if (chosen)
            paths.append(path);
    }
    // A cancelled dialog returns before the setting is written, so the remembered folder stays.
    if (!chosen || paths.isEmpty())
        return false;
    m_settings.currentTemplateFolder = QFileInfo(paths.front()).absolutePath();
    return true;
}

bool CAppViewListShell::ShowInActiveFrame(const CViewStyle& view)
{
    const CRuntimeClass* viewClass = view.GetViewClass();
    CMainFrame* mainFrame = GetMainFrame();
    CMDIChildWnd* frame = mainFrame ? mainFrame->MDIGetActive() : nullptr;
    if (!viewClass || !frame || !frame->GetActiveView())
        return false;
    const auto* shown = dynamic_cast<const CObject*>(frame->GetActiveView());
    if (shown && std::strcmp(shown->GetRuntimeClass().className, viewClass->className) == 0)
        return false; // the view there shows this kind: it takes the view itself
    std::unique_ptr<CObject> made = viewClass->CreateObject();
    auto* newView = dynamic_cast<CView*>(made.get());
    if (!newView)
        return false;
    // The frame takes ownership from here, so made lets go first; until then made frees the object
    // if it is not a CView.
    made.release();
    frame->ReplaceView(std::unique_ptr<CView>(newView));
    return true;
}
