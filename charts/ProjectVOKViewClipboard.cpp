#include "charts/ProjectVOKView.h"

#include "charts/ChartCommands.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"

// Copy, cut and paste of boxes, and dragging them within and between charts.

void CProjectVOKView::RegisterClipboardCommands() {}

void CProjectVOKView::StartTaskDrag(const QPoint&) {}
