#pragma once

#include <QString>

// The path of the scratch text file "Quorvane.txt" in the temporary folder.
// An existing file of that name is deleted first (a failure to delete is
// ignored: the caller's write then reports it).
QString GetScratchTextFilePath();
