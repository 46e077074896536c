#include "app/FileDialogs.h"

#include "platform/gui/MessageBoxes.h"

#include <QFileDialog>

namespace {

class CQtFileDialogs : public CFileDialogs
{
public:
    bool GetOpenFileName(const SRequest& request, QString& path, int& filterIndex) override
    {
        return Run(request, QFileDialog::AcceptOpen, path, filterIndex);
    }
    bool GetSaveFileName(const SRequest& request, QString& path, int& filterIndex) override
    {
        return Run(request, QFileDialog::AcceptSave, path, filterIndex);
    }

private:
    static bool Run(const SRequest& request, QFileDialog::AcceptMode mode, QString& path, int& filterIndex)
    {
        QFileDialog dialog(SafeOwnerWindow(), request.title, request.folder);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(request.filters);
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters[request.filterIndex]);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().front();
        filterIndex = int(request.filters.indexOf(dialog.selectedNameFilter()));
        return true;
    }
};

CQtFileDialogs g_qtDialogs;
CFileDialogs* g_dialogs = nullptr; // not owned

} // namespace

CFileDialogs& FileDialogs()
{
    return g_dialogs ? *g_dialogs : g_qtDialogs;
}

void SetFileDialogs(CFileDialogs* dialogs)
{
    g_dialogs = dialogs;
}
