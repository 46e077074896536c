#include "charts/sheet/TaskSheetPrinting.h"

#include "charts/sheet/ProjectTaskSheetView.h"
#include "platform/UiServices.h"

#include <QFileDialog>
#include <QPdfWriter>
#include <QStandardPaths>

bool PrintTaskSheet(CProjectTaskSheetView& view)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(&view, QStringLiteral("Print to File"), folder,
                                                      QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(300);
    SGridPrintInfo info;
    if (view.PrintTo(writer, info) == 0) {
        AfxMessageBox(QStringLiteral("The task sheet could not be printed to \"%1\".").arg(path),
                      MB::OK | MB::ICONERROR);
        return false;
    }
    return true;
}
