#pragma once

#include "platform/FileError.h"

#include <QString>

class QFile;

// Opening a file that a path names, without ever waiting on it.
//
// Only a regular file is opened. A named pipe blocks an open for reading
// until something opens it for writing, and a terminal or another device
// blocks every read until it has something to say: a chart or a task list
// whose path names one would hold the window for good. So the path is opened
// in a mode that cannot wait, its status is read from what was opened (no
// other file can take its place in between), and anything but a regular
// file is refused: notAFile for a pipe or a device, accessDenied (EISDIR)
// for a folder.

// A descriptor of the file for the open(2) flags (O_RDONLY, O_RDWR, ...,
// without O_CREAT), in blocking mode once open; -1 with the cause.
int OpenRegularFile(const QString& path, int openFlags, CFileError& error);

// The file opened for reading through file; false with the cause, file
// left closed. The file is opened from its descriptor: its fileName() is
// empty, so a caller that needs the path keeps it.
bool OpenFileForReading(QFile& file, const QString& path, CFileError& error);

// Why the file could not be opened, in the system's words ("No such file
// or directory"), or "it is a pipe or a device, not a file".
QString OpenFailureReason(const CFileError& error);
