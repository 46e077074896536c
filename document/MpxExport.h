#pragma once

#include <QString>

class CProjectDocument;

// Writes the document's project as an MPX exchange file (version 4 and a
// language; flattened leaves out the outline for planners that read none).
// False, after telling the user why, when the file was not written.
bool ExportMpxFile(CProjectDocument& document, const QString& path, int version, int language,
                   bool flattened);
