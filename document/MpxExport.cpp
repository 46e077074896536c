#include "document/MpxExport.h"

#include "platform/UiServices.h"

bool ExportMpxFile(CProjectDocument&, const QString&, int, int, bool)
{
    // The MPX writer is not part of this version: say so rather than leave
    // the user to look for a file that was never written.
    AfxMessageBox(QStringLiteral("This version of Tessival cannot write MPX files yet."),
                  MB::OK | MB::ICONWARNING);
    return false;
}
