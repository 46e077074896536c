#pragma once

#include "platform/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

// How a file is opened: one access mode, one sharing mode, and create.
namespace FileMode {
constexpr unsigned modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002;
constexpr unsigned shareExclusive = 0x0010, shareDenyWrite = 0x0020, shareDenyNone = 0x0040;
constexpr unsigned modeCreate = 0x1000;
} // namespace FileMode

// A file opened with a sharing mode, and the safe way of replacing one.
//
// Sharing: a document keeps its chart open for reading and writing with
// other writers denied. Here that is an advisory lock (flock) on the open
// file, which every opening with write access (or exclusive sharing) also
// takes, so a second document or a second instance that opens the same chart
// for writing is refused with a sharing violation and opens it read-only
// instead. Opening for reading with nothing denied takes no lock.
//
// A file whose permissions give nobody write access carries the read-only
// attribute: opening it for writing is refused even for the superuser, as
// the attribute does on other systems.
//
// Creating (modeCreate with write access): the bytes go to a new file beside
// the target (the mirror), and closing puts the mirror in the target's place
// in one rename, with the target's former permissions and owner. Until then
// the target stays as it was, so a failed or interrupted save never leaves a
// half-written file at the path. Aborting removes the mirror. The mirror is
// reached through the folder it was made in, held open, not through its
// path: a folder renamed away in the meantime ("charts" to "old charts")
// takes the mirror along, the rename to the path fails as its folder is
// missing, and the mirror is removed from wherever the folder went.
class CPathFile
{
public:
    ~CPathFile(); // aborts a file that was not released
    CPathFile(const CPathFile&) = delete;
    CPathFile& operator=(const CPathFile&) = delete;

    // The open file; writes of a created file go to the mirror.
    QIODevice& Device();
    // The target path (of a created file, the file the mirror will replace).
    const QString& GetFilePath() const { return m_path; }
    void SetFilePath(const QString& path) { m_path = path; }
    // Writes all the bytes at the current position; false with the cause
    // (a full disk) when not all were written.
    bool Write(QByteArrayView bytes, CFileError& error);
    // Whether the path names the very file this object holds open.
    bool IsSameFile(const QString& path) const;

    // Closes the file; a created file replaces its target now. False, with
    // the cause, when the last bytes could not be written or the mirror not
    // put in place; the mirror is removed then and the target stays whole.
    bool Close(CFileError* error = nullptr);
    // Closes without replacing anything: the mirror is removed.
    void Abort();

private:
    friend std::unique_ptr<CPathFile> OpenPathFile(const QString& path, unsigned flags, CFileError& error);
    CPathFile();
    bool OpenExisting(unsigned flags, CFileError& error);
    bool OpenMirror(CFileError& error);
    // Removes the mirror, through its folder, and lets the folder go.
    void RemoveMirror();
    void CloseFolder();
    void CloseGuard();

    std::unique_ptr<QFile> m_file; // owned: the file, or the mirror
    QString m_path;
    QByteArray m_mirrorName; // the mirror's name in its folder; empty unless created
    int m_guard = -1;        // owned descriptor that locks an existing target while a mirror is written
    int m_folder = -1;       // owned descriptor of the mirror's folder while there is a mirror
};

// A write-only device over a file's Write, so that a writer can stream into
// a file as it builds the bytes and the cause of a failed write (a full
// disk) is kept for the user's message. Writes after a failure fail too.
class CPathFileStream : public QIODevice
{
public:
    explicit CPathFileStream(CPathFile& file);
    bool isSequential() const override { return true; }
    // The cause of the first failed write; none while all went well.
    const CFileError& Failure() const { return m_failure; }

protected:
    qint64 readData(char* data, qint64 length) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    CPathFile& m_file;
    CFileError m_failure;
};

// Opens a file; null with the cause when that fails (nothing is shown).
std::unique_ptr<CPathFile> OpenPathFile(const QString& path, unsigned flags, CFileError& error);
// Closes a file (abort: without replacing its target) and deletes it; the
// result of the close.
bool ReleasePathFile(std::unique_ptr<CPathFile> file, bool abort, CFileError* error = nullptr);

// Writes a whole file the safe way: through a mirror beside it that is
// synced and then renamed over the old file (whose permissions and owner it
// keeps). False with the cause when any step fails; the old file is then
// untouched and no mirror is left behind.
bool SaveFileBytes(const QString& path, const QByteArray& bytes, CFileError& error);
// The same, with the failure as a sentence for the user ("" on success).
bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString& message);
// The sentence for a failed save of path: the cause's text, or a plain
// "could not be written" when the cause has none.
QString SaveFailureText(const CFileError& error, const QString& path);

// Whether the file carries the read-only attribute (no write permission for
// anybody); false when its status cannot be read.
bool HasReadOnlyAttribute(const QString& path);

// "plan" for "/charts/plan.vok": the file name without folder and extension.
QString GetFileTitleFromPath(const QString& path);
// The names of a folder's files that match a pattern ("*.vop"), in an order
// of their names that does not depend on the file system or the locale.
QStringList MatchingFileNames(const QString& folder, const QString& pattern);

// A folder path in the form it is kept and shown in: separators collapsed,
// "." and ".." resolved, no trailing separator, except that the root stays
// "/" (cutting its separator would leave no folder at all).
QString NormalFolderPath(const QString& path);

// Whether two paths name the same folder ("/a/b/" and "/a/x/../b" do).
bool IsSameFolder(const QString& a, const QString& b);

// The start of a name up to the first character that has no place in a
// file name's title ("<>.#%;/\\"): "Plan v2.1" proposes "Plan v2".
QString CutAtFileTitleStop(const QString& name);
