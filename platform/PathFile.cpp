/*
 * Opens files in place or replaces them whole, on POSIX descriptors wrapped in a QFile. When
 * creating, the bytes go to a mirror, a temporary file beside the target, while a locked
 * descriptor guards any existing target. Close syncs the mirror and renames it over the target;
 * Abort, which the destructor also runs, deletes it and leaves the target as it was. SaveFileBytes
 * takes a save through all these steps, and the functions at the end answer questions about paths
 * and names.
 */
#include "platform/PathFile.h"

#include "platform/ReadableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Does not wait: when another open file holds the lock, this fails at once and errno tells the
// caller why. The lock lasts until the descriptor is closed.
bool LockExclusive(int fd)
{
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// An existing file's status; false when there is none (errno says why).
bool StatusOf(const QString& path, struct stat& info)
{
    return ::stat(Encoded(path).constData(), &info) == 0;
}

// The file a path leads to, so that saving through a symbolic link replaces
// the file it points at, not the link.
QString ResolvedTarget(const QString& path)
{
    // The canonical path is empty when nothing exists there, so a new file keeps the path as
    // given.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

CPathFile::CPathFile() : m_file(std::make_unique<QFile>()) {}

CPathFile::~CPathFile()
{
    Abort();
}

QIODevice& CPathFile::Device()
{
    return *m_file;
}

bool CPathFile::Write(QByteArrayView bytes, CFileError& error)
{
    // Goes past the QFile to its descriptor. Both ways of opening use Unbuffered, so no earlier
    // bytes wait in the QFile to come out of order.
    const int fd = m_file->handle();
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A short write just continues with the remaining bytes. A write of 0 bytes would repeat
        // forever, so it is reported as a full disk.
        if (written <= 0) {
            error = CFileError::FromErrno(written < 0 ? errno : ENOSPC, m_path);
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool CPathFile::IsSameFile(const QString& path) const
{
    struct stat mine
    {
    };
    struct stat other
    {
    };
    // While a mirror is being written, m_file is the mirror with an inode of its own, so the guard
    // stands for the target. A target that did not exist has no guard, and the answer is false.
    const int fd = m_mirrorName.isEmpty() ? m_file->handle() : m_guard;
    if (fd < 0 || ::fstat(fd, &mine) != 0 || !StatusOf(path, other))
        return false;
    return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

bool CPathFile::OpenExisting(unsigned flags, CFileError& error)
{
    const unsigned access = flags & 0x3;
    const bool writing = access != FileMode::modeRead;
    struct stat info
    {
    };
    // Checked before opening, since the superuser could open a file without write bits all the
    // same. A missing file passes here and gets its error from the open.
    if (writing && StatusOf(m_path, info) && S_ISREG(info.st_mode) && (info.st_mode & kAnyWrite) == 0) {
        error = CFileError::FromErrno(EACCES, m_path);
        return false;
    }
    const int openFlags = (access == FileMode::modeReadWrite ? O_RDWR : writing ? O_WRONLY : O_RDONLY);
    const int fd = OpenRegularFile(m_path, openFlags, error);
    if (fd < 0)
        return false;
    // A reader that denies writing takes the same exclusive lock as a writer, so the two refuse
    // each other. A plain reader takes no lock and is not held up by one.
    const bool locks = writing || (flags & (FileMode::shareDenyWrite | FileMode::shareExclusive)) != 0;
    if (locks && !LockExclusive(fd)) {
        error = CFileError::FromErrno(errno, m_path);
        ::close(fd);
        return false;
    }
    const QIODevice::OpenMode mode = access == FileMode::modeReadWrite ? QIODevice::ReadWrite
                                     : writing                         ? QIODevice::WriteOnly
                                                                       : QIODevice::ReadOnly;
    // On success the QFile owns the descriptor and closes it; on failure it is closed here.
    if (!m_file->open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        error = CFileError::Make(CFileError::generic, m_path);
        ::close(fd);
        return false;
    }
    return true;
}

bool CPathFile::OpenMirror(CFileError& error)
{
    // From here on the folder, the mirror's name and the final rename all follow the resolved
    // path.
    m_path = ResolvedTarget(m_path);
    struct stat target
    {
    };
    const bool exists = StatusOf(m_path, target);
    if (exists && !S_ISREG(target.st_mode)) {
        error = CFileError::FromErrno(S_ISDIR(target.st_mode) ? EISDIR : EACCES, m_path);
        return false;
    }
    if (exists) {
        // Hold the target as a writer would, so that a chart another
        // document keeps open is refused, not replaced under it.
        m_guard = ::open(Encoded(m_path).constData(), O_RDONLY | O_CLOEXEC);
        // The lock needs an open descriptor but no particular access, so a file that may be
        // written but not read can be held too.
        if (m_guard < 0)
            m_guard = ::open(Encoded(m_path).constData(), O_WRONLY | O_CLOEXEC);
        if (m_guard < 0 || !LockExclusive(m_guard)) {
            // errno is read before CloseGuard, whose close could change it.
            error = CFileError::FromErrno(errno, m_path);
            CloseGuard();
            return false;
        }
    }
    const QFileInfo info(m_path);
    // Held open without asking for any permission of the folder itself.
    m_folder = ::open(Encoded(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int fd = -1;
    // Only a name already taken leads to another try. O_EXCL makes sure that an existing file is
    // not opened as the mirror.
    for (int attempt = 0; m_folder >= 0 && attempt < 100 && fd < 0; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
        // The mirror lies in the target's folder because a rename cannot cross file systems. For
        // plan.txt the name looks like .plan.txt.1x9k2.
        m_mirrorName = Encoded(QLatin1Char('.') + info.fileName() + QLatin1Char('.') + suffix);
        // 0666 less the user's mask: a new file gets the permissions any
        // new file of the user gets.
        fd = ::openat(m_folder, m_mirrorName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // If the folder did not open, the loop never ran and errno still holds the reason from
        // that open.
        error = CFileError::FromErrno(errno, m_path);
        if (error.cause == CFileError::fileNotFound)
            error.cause = CFileError::badPath; // it is the folder that is missing
        // Cleared because no mirror was made: RemoveMirror would otherwise delete whatever file
        // has the last name tried.
        m_mirrorName.clear();
        CloseFolder();
        CloseGuard();
        return false;
    }
    // The results are ignored: a save goes on even if owner or permissions cannot be carried over.
    if (exists) {
        // The saved file keeps the old one's permissions, and its owner when
        // the superuser saves someone else's chart.
        if (::geteuid() == 0)
            (void)::fchown(fd, target.st_uid, target.st_gid);
        (void)::fchmod(fd, target.st_mode & 0777);
    }
    if (!m_file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        RemoveMirror();
        CloseGuard();
        error = CFileError::Make(CFileError::generic, m_path);
        return false;
    }
    return true;
}

bool CPathFile::Close(CFileError* error)
{
    // Closing again, or after Abort, succeeds with nothing to do.
    if (!m_file->isOpen())
        return true;
    if (m_mirrorName.isEmpty()) {
        m_file->close();
        return true;
    }
    int failure = 0;
    // The content must reach the disk before the rename gives it the target's name; otherwise a
    // crash could leave the name on an incomplete file.
    if (!m_file->flush())
        failure = EIO;
    else if (::fsync(m_file->handle()) != 0)
        failure = errno;
    // From the folder the mirror is in, wherever it is now, to the path.
    if (failure == 0 &&
        ::renameat(m_folder, m_mirrorName.constData(), AT_FDCWD, Encoded(m_path).constData()) != 0)
        failure = errno;
    if (failure != 0) {
        if (error != nullptr) {
            *error = CFileError::FromErrno(failure, m_path);
            // The folder was renamed or removed while the mirror was written.
            if (failure == ENOENT && !QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
                error->cause = CFileError::badPath;
        }
        // Deletes the mirror; the target still has its old content. The error number was saved
        // before, so the cleanup cannot change it.
        Abort();
        return false;
    }
    // With the name empty, the Abort in the destructor finds no mirror to delete.
    m_mirrorName.clear(); // it is the target now
    CloseFolder();
    m_file->close();
    // The rename itself is kept by the folder: make it last too.
    const int folder = ::open(Encoded(QFileInfo(m_path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the save, as the new file is already
    // in place.
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    CloseGuard();
    return true;
}

// Can be called repeatedly, as each step resets what it releases. For a file opened in place it
// only closes: bytes already written stay.
void CPathFile::Abort()
{
    if (m_file->isOpen())
        m_file->close();
    RemoveMirror();
    CloseGuard();
}

void CPathFile::RemoveMirror()
{
    // Deletes through the folder's descriptor, so the mirror is found even if the folder was
    // renamed meanwhile. This has to come before CloseFolder.
    if (!m_mirrorName.isEmpty())
        (void)::unlinkat(m_folder, m_mirrorName.constData(), 0);
    m_mirrorName.clear();
    CloseFolder();
}

void CPathFile::CloseFolder()
{
    if (m_folder >= 0)
        ::close(m_folder);
    // Without the reset, a second call could close a descriptor number since given to another
    // file.
    m_folder = -1;
}

void CPathFile::CloseGuard()
{
    if (m_guard >= 0)
        ::close(m_guard);
    m_guard = -1;
}

std::unique_ptr<CPathFile> OpenPathFile(const QString& path, unsigned flags, CFileError& error)
{
    error = {};
    std::unique_ptr<CPathFile> file(new CPathFile);
    file->m_path = path;
    if (path.isEmpty()) {
        error = CFileError::FromErrno(ENOENT, path);
        return nullptr;
    }
    // Create with read-only access opens the existing file instead. When either way of opening
    // fails, the destructor releases what was already acquired.
    const bool creating = (flags & FileMode::modeCreate) != 0 && (flags & 0x3) != FileMode::modeRead;
    if (!(creating ? file->OpenMirror(error) : file->OpenExisting(flags, error)))
        return nullptr;
    return file;
}

// Takes ownership, so the file is gone afterwards whatever the result. Only a failed Close returns
// false; a null file or an abort counts as success.
bool ReleasePathFile(std::unique_ptr<CPathFile> file, bool abort, CFileError* error)
{
    if (!file)
        return true;
    if (abort) {
        file->Abort();
        return true;
    }
    return file->Close(error);
}

// Keeps a reference, so the file must outlive the stream. Unbuffered passes each write straight
// on, and a failure shows at the write that caused it.
CPathFileStream::CPathFileStream(CPathFile& file) : m_file(file)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CPathFileStream::readData(char*, qint64)
{
    return -1;
}

qint64 CPathFileStream::writeData(const char* data, qint64 length)
{
    // The first failure sticks: later writes are refused without touching the file, so no bytes
    // follow a gap.
    if (m_failure.IsError() || !m_file.Write(QByteArrayView(data, length), m_failure)) {
        setErrorString(m_failure.Text());
        return -1;
    }
    return length;
}

bool SaveFileBytes(const QString& path, const QByteArray& bytes, CFileError& error)
{
    std::unique_ptr<CPathFile> file =
        OpenPathFile(path, FileMode::modeCreate | FileMode::modeWrite | FileMode::shareExclusive, error);
    if (!file)
        return false;
    // Until the release below, only the mirror has changed, so a failed write leaves the old file
    // whole.
    if (!file->Write(bytes, error)) {
        file->Abort();
        return false;
    }
    return ReleasePathFile(std::move(file), false, &error);
}

bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString& message)
{
    CFileError error;
    if (SaveFileBytes(path, bytes, error)) {
        message.clear();
        return true;
    }
    message = SaveFailureText(error, path);
    return false;
}

QString SaveFailureText(const CFileError& error, const QString& path)
{
    const QString text = error.Text();
    return text.isEmpty()
               ? QStringLiteral("The file %1 could not be written.").arg(QFileInfo(path).fileName())
               : text;
}

// Looks at the permission bits, not at what this user may do: mode 0444 gives true, while another
// user's 0644 file gives false. Missing files and folders give false.
bool HasReadOnlyAttribute(const QString& path)
{
    struct stat info
    {
    };
    return StatusOf(path, info) && S_ISREG(info.st_mode) && (info.st_mode & kAnyWrite) == 0;
}

QString GetFileTitleFromPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: .profile stays whole, and plan.v2.txt
    // gives plan.v2.
    return dot > 0 ? name.left(dot) : name;
}

QString NormalFolderPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QString clean = QDir::cleanPath(path);
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

// Compares absolute paths as text. Symbolic links are not resolved, so a link and the folder it
// leads to count as different.
bool IsSameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

// Keeps what precedes the first stop character: plan.v2.txt gives plan. A name that begins with
// one gives an empty string.
QString CutAtFileTitleStop(const QString& name)
{
    const QString stops = QStringLiteral("<>.#%;/\\");
    qsizetype end = 0;
    while (end < name.size() && !stops.contains(name[end]))
        ++end;
    return name.left(end);
}

QStringList MatchingFileNames(const QString& folder, const QString& pattern)
{
    // Without QDir::Hidden, names with a leading dot are left out, and so are the mirrors of saves
    // in progress.
    QStringList names = QDir(folder).entryList({pattern}, QDir::Files, QDir::NoSort);
    // Names equal but for case are ordered by an exact comparison, so the result does not depend
    // on the order the folder lists them in.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}
