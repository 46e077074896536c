/*
 * Connects the Microsoft Project link to dialogs over the active window. Choosing a plan turns the
 * request's file types into filters, runs a save dialog, then hands back path and type by
 * reference; both stay untouched on cancel.
 */
#include "app/LinkDialogs.h"

#include "app/ProjectChartApp.h"
#include "dialogs/link/SelectVersionDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

int CLinkDialogs::ChooseVersion(const QStringList& names, int preselected)
{
    return CSelectVersionDlg::Choose(names, preselected, QApplication::activeWindow());
}

bool CLinkDialogs::ChoosePlanFile(const SPlanFileRequest& request, QString& path, int& chosenType)
{
    // "Name|*.mpp|" file types become the file dialog's "Name (*.mpp)"
    // filters. Microsoft Project here keeps its plans as Microsoft
    // Project XML files, so each type offers those too.
    QStringList filters;
    for (const QString& type : request.fileTypes) {
        const QStringList parts = type.split(QLatin1Char('|'));
        // "Plan|*.mpp|" splits into "Plan", "*.mpp" and an empty tail, giving "Plan (*.mpp
        // *.xml)". value() yields an empty string for a missing part, where indexing would be out
        // of range.
        filters << QStringLiteral("%1 (%2 *.xml)").arg(parts.value(0), parts.value(1));
    }
    CProjectChartApp* app = GetProjectChartApp();
    QFileDialog dialog(QApplication::activeWindow(), request.title,
                       app ? app->Settings().documentFolder : QString(), filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (request.selectedType >= 0 && request.selectedType < filters.size())
        dialog.selectNameFilter(filters[request.selectedType]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    // A position in filters is also the position in request.fileTypes, because one filter was
    // appended for each type.
    chosenType = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (app)
        app->Settings().currentDocumentFolder = QFileInfo(path).absolutePath();
    return true;
}
