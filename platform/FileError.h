#pragma once

#include <QString>

// Why a file could not be opened, written or put in place: the cause the
// user is told about, the operating system's error number and the path.
// "Access to 'plan.vok' was denied." reads better than errno 13, and the
// cause decides which text the save-and-load report shows.
struct CFileError
{
    enum Cause {
        none,
        generic,
        fileNotFound,
        badPath,          // the folder does not exist or is no folder
        accessDenied,     // no permission, a directory, or a read-only file
        sharingViolation, // another document or program holds the file
        diskFull,         // no space left, or the file would grow too large
        hardIO,
        notAFile, // a pipe or a device, which reading would wait on
    };

    Cause cause = none;
    int osError = 0; // errno, 0 when none
    QString path;

    bool IsError() const { return cause != none; }
    // The cause of an errno value.
    static CFileError FromErrno(int error, const QString& path);
    static CFileError Make(Cause cause, const QString& path) { return {cause, 0, path}; }

    // The message for the user, or an empty text for none and generic
    // (the caller's own prompt is shown then).
    QString Text() const;
};
