#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CCommandLineInfo;

// What a later start hands to the running instance for its command line,
// in the shell's request texts: one "[open(\"<file>\")]" per file, one
// "[print(\"<file>\")]" per file with -p, "[printto(...)]" with -pt, and
// none for a plain start or -dde (the running window only comes to the
// front). Files are made absolute first: the running instance has another
// working folder. False, with error set, when a request cannot be written
// so that it reads back the same.
bool ShellRequestsOf(const CCommandLineInfo& info, QStringList& requests, QString& error);

// A document path as another process must see it: absolute, except a
// Microsoft Project link path ("::MSProject::...") or a URL.
QString AbsoluteDocumentPath(const QString& path);

// What the user is told when the running instance did not take every
// request (answers as CInstanceChecker gives them); empty when it did.
QString RefusedRequestsText(const QStringList& requests, const std::vector<int>& answers);
