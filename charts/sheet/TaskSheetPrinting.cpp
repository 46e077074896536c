/*
 * Prints a task sheet by filling in a job request, letting OpenPrintJob settle printer and page
 * range, and then having the view draw those pages.
 */
#include "charts/sheet/TaskSheetPrinting.h"

#include "charts/sheet/ProjectTaskSheetView.h"
#include "platform/Document.h"
#include "platform/UiServices.h"
#include "platform/gui/PrintDevice.h"

#include <QPrinter>

bool PrintTaskSheet(CProjectTaskSheetView& view, bool unattended)
{
    SPrintJobRequest request;
    if (const CDocument* document = view.GetDocument()) {
        request.title = document->GetTitle();
        request.documentPath = document->GetPathName();
    }
    request.unattended = unattended;
    // Page counting needs the printer, which exists only once the job is being opened, hence a
    // callback.
    request.paginate = [&view](QPrinter& printer) { return view.CountPages(printer); };
    SPrintJob job;
    if (!OpenPrintJob(request, job))
        return false;
    SGridPrintInfo info;
    // Zero from PrintTo counts as failure.
    if (view.PrintTo(*job.printer, info, job.fromPage, job.toPage) == 0) {
        AfxMessageBox(QStringLiteral("The task sheet could not be printed."), MB::OK | MB::ICONERROR);
        return false;
    }
    UiServices().SetStatusText(PrintedStatusText(job));
    return true;
}
