#include "document/MpxExport.h"

#include "document/ProjectDocument.h"
#include "platform/UiServices.h"

#include <QBuffer>
#include <QSaveFile>

bool ExportMpxFile(CProjectDocument& document, const QString& path, int version, int language, bool flattened)
{
    // The whole file is made in memory and written at once, so that a file
    // that cannot be written leaves the old one as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    document.GetProject().MpxWriteFile(buffer, {}, version, language, flattened);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(buffer.data()) == buffer.data().size() && file.commit())
        return true;
    AfxMessageBox(
        QStringLiteral("The MPX file \"%1\" could not be written: %2").arg(path, file.errorString()),
        MB::OK | MB::ICONERROR);
    return false;
}
