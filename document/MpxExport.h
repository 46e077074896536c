#pragma once

#include "model/exchange/MpxFileVersion.h"

#include <QString>

class CProjectDocument;

// Writes the document's project as an MPX exchange file (a version and a
// language; flattened leaves out the outline for planners that read none).
// The export has its default columns. False, after telling the user why,
// when the file was not written; an old file of that name is then kept.
bool ExportMpxFile(CProjectDocument& document, const QString& path, MpxFileVersion version, int language,
                   bool flattened);
