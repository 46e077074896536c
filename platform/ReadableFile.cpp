/*
 * OpenRegularFile opens and checks a bare descriptor, OpenFileForReading hands it to a QFile, and
 * OpenFailureReason words the cause they leave. A descriptor belongs to the caller on success and
 * is closed here on failure.
 */
#include "platform/ReadableFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const QString& path, int openFlags, CFileError& error)
{
    error = {};
    int fd = -1;
    do {
        // O_NOCTTY keeps a terminal from becoming the controlling one; O_CLOEXEC keeps the
        // descriptor out of programs started later.
        fd = ::open(QFile::encodeName(path).constData(), openFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = CFileError::FromErrno(errno, path);
        return -1;
    }
    // Zeroed, so that mode 0 below means fstat failed and errno holds the cause.
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Taken before close, which may overwrite errno.
        const int cause = errno;
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        error = folder              ? CFileError::FromErrno(EISDIR, path)
                : info.st_mode != 0 ? CFileError::Make(CFileError::notAFile, path)
                                    : CFileError::FromErrno(cause, path);
        return -1;
    }
    // A regular file never waits; reads and writes go on as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool OpenFileForReading(QFile& file, const QString& path, CFileError& error)
{
    if (file.isOpen())
        file.close();
    const int fd = OpenRegularFile(path, O_RDONLY, error);
    if (fd < 0)
        return false;
    // With AutoCloseHandle the QFile owns the descriptor once open; after a failure it is still
    // ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = CFileError::Make(CFileError::generic, path);
        return false;
    }
    return true;
}

QString OpenFailureReason(const CFileError& error)
{
    if (error.cause == CFileError::notAFile)
        return QStringLiteral("it is a pipe or a device, not a file");
    if (error.osError != 0)
        return QString::fromLocal8Bit(std::strerror(error.osError));
    return QStringLiteral("it could not be opened");
}
