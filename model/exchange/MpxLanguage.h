#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The language an MPX file's words are in, as a primary language id (7
// German, 12 French; 0 when undecided): from the text name of the task
// model's start or outline-level column ("Anfang", "Gliederungsebene"),
// else from the first task's yes word and constraint type. The file is
// read from its start with its separator and declared encoding; names of
// some languages are known only in their own code pages, and are read in
// those too.
int DetectMpxLanguage(const QString& path, QChar separator, const QByteArray& encoding);
