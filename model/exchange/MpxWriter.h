#pragma once

#include "model/exchange/MpxFileVersion.h"
#include "model/fields/TextFieldList.h"

class CProjectData;
class QIODevice;

// Writes the project as an MPX exchange file: columns (the default columns
// when empty), the file version, the language of
// the words (the project's own for 0), flattened for an outline without
// levels and without summary tasks that have no links. Fields are separated
// by the project's list separator, records end with CR LF; a task with a
// name "Dig, then pour" is written "70,1,11,\"Dig, then pour\",...". The
// text is in the language's Windows code page, or in UTF-8 (and the header
// says so) when that cannot hold every character. The project's words
// return to its own language afterwards. False only when a write failed.
bool MpxWriteFile(CProjectData& project, QIODevice& file, CTextFieldList columns, MpxFileVersion version,
                  int language, bool flattened);
