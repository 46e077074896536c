#pragma once

#include <QString>

// Paths that name Microsoft Project plans. A document path "::MSProject::"
// asks for the plan active in Microsoft Project; a link path is a plan path,
// or "<" plan path ">\" project name for one project of a plan
// ("<C:\plans\a.mpp>\Build" is project "Build" of a.mpp), or "<>\" name for a
// Project Server project.

// "::MSProject::" (compared with case).
QString GetLinkPathPrefix();
// True when the path begins with the prefix; rest receives what follows it.
bool IsLinkPath(const QString& path, QString& rest);
// "<" plan ">\" name, or the plan path alone when the name is empty.
QString MakeLinkPath(const QString& planPath, const QString& name);
// The inverse of MakeLinkPath (for names without ">"): a path of that form
// becomes its plan path and name; any other path stays whole with an empty
// name.
void SplitLinkPath(QString& path, QString& name);
bool HasLinkName(const QString& path);
bool IsProjectServerName(const QString& path);
// A plan file name (".mpp", ".mpt", ".mpd", or ".xml" for the Microsoft
// Project XML plans this system keeps, in any case), or any path with a
// non-empty project name, or an empty path without one.
bool IsProjectFileName(const QString& path, const QString& name);

// The title a project takes from its path: the project name of a link path
// that has one, else the file name without folder and extension ("a" for
// "C:\plans\a.mpp"). Both "\" and "/" separate folders.
QString ProjectTitleOfPath(const QString& path);
// The file name with its extension ("a.mpp"); empty for an empty path.
QString FileNameOfPath(const QString& path);
