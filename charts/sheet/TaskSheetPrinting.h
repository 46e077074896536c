#pragma once

class CProjectTaskSheetView;

// Prints the sheet on the device the user chooses: the print dialog with a
// printer installed, else a PDF file the user names; unattended, the default
// printer or a PDF beside the chart. False when the user cancelled or
// nothing could be printed (the user has been told why).
bool PrintTaskSheet(CProjectTaskSheetView& view, bool unattended = false);
