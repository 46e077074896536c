/*
 * Shows Qt's file dialogs behind the CFileDialogs interface, with a service object that lets other
 * choosers take their place. The three public calls differ just in file mode and all end in Run,
 * which sets up a dialog from the request, executes it and reads back the paths and the filter.
 * The optional description pane is added to the dialog's own layout before it is shown and then
 * lives on the dialog's signals.
 */
#include "dialogs/files/FileDialogs.h"

#include "platform/InstalledService.h"
#include "platform/gui/MessageBoxes.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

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
    static bool RunForOne(const SRequest& request, QFileDialog::FileMode mode, QString& path, int& filterIndex)
    {
        QStringList paths;
        if (!Run(request, mode, paths, filterIndex))
            return false;
        // Run returns true only with at least one path in the list, so front() has something to
        // return.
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
        // An index outside the list is ignored, and the dialog keeps the filter it starts with.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters[request.filterIndex]);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        if (request.describe)
            AddFileDescriptionPane(dialog, request);
        // Comes after the single defaultSuffix and replaces it when both are given.
        if (!request.defaultSuffixes.isEmpty()) {
            const auto suffixOf = [&request](int index) {
                // A negative index, as indexOf gives for an unknown filter, counts as 0, and one
                // past the end of the list falls back to the first entry. With the suffixes "vok"
                // and "mpx", index 1 gives "mpx" and index 3 gives "vok".
                return request.defaultSuffixes.value(std::max(index, 0), request.defaultSuffixes.front());
            };
            dialog.setDefaultSuffix(suffixOf(request.filterIndex));
            // The lambda may hold the dialog and the request by reference, since both outlive
            // exec() and the connection ends with the dialog.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                             [&dialog, &request, suffixOf](const QString& filter) {
                                 dialog.setDefaultSuffix(suffixOf(int(request.filters.indexOf(filter))));
                             });
        }
        // On Cancel neither output has been written, so the caller's path and filter index keep
        // their values.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        paths = dialog.selectedFiles();
        filterIndex = int(request.filters.indexOf(dialog.selectedNameFilter()));
        return true;
    }
};

CInstalledService<CFileDialogs, CQtFileDialogs> g_dialogs;

} // namespace

void AddFileDescriptionPane(QFileDialog& dialog, const CFileDialogs::SRequest& request)
{
    // Qt's own dialog: the desktop's has no room for the pane.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Relies on Qt's widget dialog having a grid layout. If it has another one, the dialog is
    // shown without the pane and the link box.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return;
    auto* label = new QLabel(QStringLiteral("&Description:"), &dialog);
    // A read-only text with a border that scrolls when the description runs
    // long.
    auto* scroller = new QScrollArea(&dialog);
    scroller->setObjectName(QStringLiteral("FileDescriptionArea"));
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The area can take the keyboard focus, so the label's shortcut has somewhere to go and a long
    // description can be scrolled with the keys.
    scroller->setFocusPolicy(Qt::StrongFocus);
    auto* pane = new QLabel(scroller);
    pane->setObjectName(QStringLiteral("FileDescription"));
    pane->setWordWrap(true);
    pane->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroller->setWidget(pane);
    // Room for four lines of text plus 8 pixels: a line spacing of 16 gives a height of 72.
    scroller->setMaximumHeight(pane->fontMetrics().lineSpacing() * 4 + 8);
    label->setBuddy(scroller);
    // Read once before anything is added, because addWidget makes the grid grow; the label, the
    // pane and the box then take three rows in sequence.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0, 1, grid->columnCount());
    grid->addWidget(scroller, row + 1, 0, 1, grid->columnCount());
    QCheckBox* link = nullptr;
    if (request.linkAnotherSource != nullptr) {
        link = new QCheckBox(QStringLiteral("&Link to another datasource"), &dialog);
        link->setObjectName(QStringLiteral("LinkAnotherSource"));
        link->setChecked(*request.linkAnotherSource != 0);
        // Stays disabled until currentChanged brings a file with a description.
        link->setEnabled(false);
        grid->addWidget(link, row + 2, 0, 1, grid->columnCount());
        // The int must outlive the dialog: each toggle writes to it at once, without waiting for
        // OK.
        int* value = request.linkAnotherSource;
        QObject::connect(link, &QCheckBox::toggled, link, [value](bool on) { *value = on ? 1 : 0; });
    }
    // Copied, so that the connection below does not depend on the request staying alive.
    const auto describe = request.describe;
    QObject::connect(
        &dialog, &QFileDialog::currentChanged, pane, [pane, link, describe](const QString& path) {
            // A folder under the selection describes nothing.
            const QString text = path.isEmpty() || QFileInfo(path).isDir() ? QString() : describe(path);
            pane->setText(text);
            if (link)
                link->setEnabled(!text.isEmpty());
        });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, pane, [pane, link] {
        pane->clear();
        if (link)
            link->setEnabled(false);
    });
}

CFileDialogs& FileDialogs()
{
    return g_dialogs.Get();
}

void SetFileDialogs(CFileDialogs* dialogs)
{
    g_dialogs.Install(dialogs);
}
