/*
 * Turns an errno value into a cause the user can be told about, and that cause into a message.
 * FromErrno picks the cause and keeps the number and the path beside it; Text finds the cause's
 * row in kCauseTexts and fills in the file's name and the system's words. A cause without a row,
 * as none and generic are, gives an empty text.
 */
#include "platform/FileError.h"

#include "platform/StringTable.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

struct SCauseText
{
    CFileError::Cause cause;
    int stringId;
};

// The string-table texts of the causes ("%1" the file name, "%2" the system's words).
constexpr SCauseText kCauseTexts[] = {
    {CFileError::fileNotFound, StringId::FileNotFound},
    {CFileError::badPath, StringId::BadPath},
    {CFileError::accessDenied, StringId::AccessDenied},
    {CFileError::sharingViolation, StringId::SharingViolation},
    {CFileError::diskFull, StringId::DiskFull},
    {CFileError::hardIO, StringId::HardIO},
    {CFileError::notAFile, StringId::NotAFile},
};

} // namespace

CFileError CFileError::FromErrno(int error, const QString& path)
{
    Cause cause = generic;
    switch (error) {
    case 0:
        cause = none;
        break;
    case ENOENT:
        cause = fileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        cause = badPath;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        cause = accessDenied;
        break;
    // A non-blocking flock fails this way while another open file holds the lock.
    case EWOULDBLOCK:
        cause = sharingViolation;
        break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        cause = diskFull;
        break;
    case EIO:
        cause = hardIO;
        break;
    case ENXIO: // a pipe nobody reads, a device that is not there
        cause = notAFile;
        break;
    default:
        break;
    }
    return {cause, error, path};
}

QString CFileError::Text() const
{
    for (const SCauseText& entry : kCauseTexts) {
        if (entry.cause != cause)
            continue;
        // An error built by Make has osError 0, so there are no system words to add and "%2" is
        // filled with nothing.
        const QString system = osError != 0 ? QString::fromLocal8Bit(std::strerror(osError)) : QString();
        return FormatResourceString(entry.stringId, QFileInfo(path).fileName(), system).trimmed();
    }
    return {};
}
