#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CProjectData;
class CReadContext;

// A project element standing alone as a document whose root is <proj>: how
// tools, tests and samples keep a project without the rest of a chart file.

// The declaration and <proj>, with indent, ending in a line feed.
QByteArray WriteProjectElementText(CProjectData& project, bool linkedSave = false, bool allValues = false);

// Reads such a document into the project, as a chart file's <proj> is read
// (the schedule calculated once the whole text has read). False when the text is not a
// well-formed <proj> document; context then says why, and the project holds
// what was read before the fault and must be discarded. context also
// receives the notices for the caller to show, and its status listener
// hears what the reading is doing.
bool ReadProjectElementText(CProjectData& project, QByteArrayView text, CReadContext& context,
                            const QString& sourceName = {});
