/*
 * Runs Qt's file dialog for three kinds of request: one existing file, several existing files, or
 * a name to save under. The three overrides differ only in the file mode they pass on; a single
 * routine sets up the dialog, runs it and copies out the result. Callers reach the implementation
 * through an installed-service holder, so another one can take its place.
 */
#include "app/FileDialogs.h"

#include "platform/InstalledService.h"
#include "platform/gui/MessageBoxes.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

class CQtFileDialogs : public CFileDialogs
{
public:
    bool GetOpenFileName(const SRequest& request, QString& path, int& filterIndex) override
    {
        return RunForOne(request, QFileDialog::ExistingFile, path, filterIndex);
    }
    bool GetOpenFileNames(const SRequest& request, QStringList& paths, int& filterIndex) override
    {
        return Run(request, QFileDialog::ExistingFiles, paths, filterIndex);
    }
    bool GetSaveFileName(const SRequest& request, QString& path, int& filterIndex) override
    {
        return RunForOne(request, QFileDialog::AnyFile, path, filterIndex);
    }

private:
    // The pane below the dialog's own controls; Qt's dialog is used, as the
    // desktop's own has no room for one.
    static void AddDescriptionPane(QFileDialog& dialog,
                                   const std::function<QString(const QString&)>& describe)
    {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        // If the dialog's layout is not a grid, it simply opens without the pane.
        if (grid == nullptr)
            return;
        auto* pane = new QLabel(&dialog);
        pane->setWordWrap(true);
        pane->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Adds a new row below the existing ones, spanning all columns.
        grid->addWidget(pane, grid->rowCount(), 0, 1, grid->columnCount());
        // The pane is the connection's context, so the connection ends with it. The callback is
        // captured by value and does not depend on the caller's request.
        QObject::connect(&dialog, &QFileDialog::currentChanged, pane,
                         [pane, describe](const QString& path) { pane->setText(describe(path)); });
    }
    static bool RunForOne(const SRequest& request, QFileDialog::FileMode mode, QString& path, int& filterIndex)
    {
        QStringList paths;
        if (!Run(request, mode, paths, filterIndex))
            return false;
        // Run returns true only with at least one path, so front() has an element. On Cancel the
        // caller's path and filter index keep their values.
        path = paths.front();
        return true;
    }
    // AnyFile: a save dialog.
    static bool Run(const SRequest& request, QFileDialog::FileMode mode, QStringList& paths, int& filterIndex)
    {
        QFileDialog dialog(SafeOwnerWindow(), request.title, request.folder);
        dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(mode);
        dialog.setNameFilters(request.filters);
        // An index outside the list, such as 0 with no filters, leaves the dialog's own initial
        // filter.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters[request.filterIndex]);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        if (request.describe)
            AddDescriptionPane(dialog, request.describe);
        // An accepted dialog without any selected file counts as cancelled, which RunForOne relies
        // on.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        paths = dialog.selectedFiles();
        // Turns the chosen filter's text back into its 0-based place in the request: the second of
        // three gives 1, and a text not in the list gives -1.
        filterIndex = int(request.filters.indexOf(dialog.selectedNameFilter()));
        return true;
    }
};

CInstalledService<CFileDialogs, CQtFileDialogs> g_dialogs;

} // namespace

CFileDialogs& FileDialogs()
{
    return g_dialogs.Get();
}

void SetFileDialogs(CFileDialogs* dialogs)
{
    g_dialogs.Install(dialogs);
}
