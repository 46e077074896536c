#include "document/MpxExport.h"

#include "document/ProjectDocument.h"
#include "model/exchange/MpxWriter.h"
#include "platform/PathFile.h"
#include "platform/UiServices.h"

#include <QBuffer>

bool ExportMpxFile(CProjectDocument& document, const QString& path, MpxFileVersion version, int language,
                   bool flattened)
{
    // The whole file is made in memory and written at once, so that a file
    // that cannot be written leaves the old one as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MpxWriteFile(document.GetProject(), buffer, {}, version, language, flattened);
    QString message;
    if (SaveFileBytes(path, buffer.data(), message))
        return true;
    AfxMessageBox(QStringLiteral("The MPX file \"%1\" could not be written: %2").arg(path, message),
                  MB::OK | MB::ICONERROR);
    return false;
}
