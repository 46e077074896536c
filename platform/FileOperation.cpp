/*
 * Runs a list of file moves, copies, deletions or renames, one source after another. Callers fill
 * the lists, choose the code and flags with SetOperation and call Execute, which checks the setup,
 * works out each target, settles taken names and moves the progress bar. A source that fails does
 * not stop the rest, but a Cancel does, and what was done before it stays done. Lists and settings
 * outlive a run, so Reset has to come before an unrelated operation.
 */
#include "platform/FileOperation.h"

#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One bit each, so that SetOperation can pack its switches into m_flags and Execute can test them
// singly: silent with noConfirmation is 0x1 | 0x8 = 0x9.
constexpr unsigned kOpSilent = 0x1, kOpAllowUndo = 0x2, kOpFilesOnly = 0x4, kOpNoConfirmation = 0x8,
                   kOpNoConfirmMkdir = 0x10, kOpRenameOnCollision = 0x20, kOpSimpleProgress = 0x40;

// "Copy of plan.vok", then "Copy (2) of plan.vok", ... : the first that is
// free in the folder.
QString FreeCopyName(const QString& target)
{
    const QFileInfo info(target);
    for (int n = 1;; ++n) {
        // The file name is put in last, so a "%1" inside it is not taken for a place to fill.
        const QString name = n == 1 ? QStringLiteral("Copy of ") + info.fileName()
                                    : QStringLiteral("Copy (%1) of %2").arg(n).arg(info.fileName());
        const QString candidate = info.dir().filePath(name);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// The progress the operation shows while it runs (not when silent): its
// title, the file at hand unless the progress is simple, and how many of
// the files are done.
class CFileOpProgress
{
public:
    CFileOpProgress(bool shown, bool simple, const QString& title, qsizetype count)
        : m_shown(shown), m_simple(simple), m_title(title)
    {
        if (!m_shown)
            return;
        UiServices().ProgressSetText(m_title);
        UiServices().ProgressSetRange(0, int(count), 1);
        UiServices().ProgressSetPos(0);
    }
    // Runs however Execute leaves its loop, also after a Cancel, so the bar does not stay behind.
    // A silent operation leaves alone a bar it never set.
    ~CFileOpProgress()
    {
        if (m_shown)
            UiServices().ProgressClear();
    }
    void Begin(const QString& source) const
    {
        if (m_shown && !m_simple)
            UiServices().ProgressSetText(m_title + QStringLiteral(": ") + QFileInfo(source).fileName());
    }
    void Done(qsizetype done) const
    {
        if (m_shown)
            UiServices().ProgressSetPos(int(done));
    }

private:
    bool m_shown;
    bool m_simple;
    QString m_title;
};

QString DefaultFileOpTitle(CFileOperation::Code code)
{
    switch (code) {
    case CFileOperation::Move:
        return QStringLiteral("Moving files");
    case CFileOperation::Copy:
        return QStringLiteral("Copying files");
    case CFileOperation::Delete:
        return QStringLiteral("Deleting files");
    default:
        return QStringLiteral("Renaming files");
    }
}

// Meant for a step that has failed, and never gives 0, which would read as success in result. The
// QFile may hold no error of its own, as when a folder was removed through QDir.
int FileOpErrorOf(const QFile& file)
{
    return file.error() != QFileDevice::NoError ? int(file.error()) : int(QFileDevice::UnspecifiedError);
}

} // namespace

// Accepts the path unchecked; whether it exists is tested in Execute when its turn comes.
bool CFileOperation::AddSource(const QString& path)
{
    m_sources.append(path);
    return true;
}

void CFileOperation::SetOperation(Code code, QWidget* owner, bool silent, bool allowUndo, bool filesOnly,
                                  bool noConfirmation, bool noConfirmMkdir, bool renameOnCollision,
                                  bool simpleProgress)
{
    m_code = code;
    m_owner = owner;
    m_flags = (silent ? kOpSilent : 0u) | (allowUndo ? kOpAllowUndo : 0u) | (filesOnly ? kOpFilesOnly : 0u) |
              (noConfirmation ? kOpNoConfirmation : 0u) | (noConfirmMkdir ? kOpNoConfirmMkdir : 0u) |
              (renameOnCollision ? kOpRenameOnCollision : 0u) | (simpleProgress ? kOpSimpleProgress : 0u);
    m_configured = true;
}

void CFileOperation::Reset()
{
    m_configured = m_executed = false;
    m_sources.clear();
    m_destinations.clear();
    m_code = None;
    m_owner = nullptr;
    m_flags = 0;
    m_title.clear();
}

bool CFileOperation::Execute(bool& started, int& result, bool& aborted)
{
    started = aborted = false;
    result = 0;
    const qsizetype destinations = m_destinations.size();
    // Three sources go with one destination or three, not two, so the lookup by i further down
    // stays inside the list.
    if (!m_configured || m_code < Move || m_code > Rename || m_sources.isEmpty() ||
        (m_code != Delete && destinations != 1 && destinations != m_sources.size()))
        return false;
    started = m_executed = true;
    const auto fail = [&result](int error) {
        if (result == 0)
            result = error;
    };
    const CFileOpProgress progress(!(m_flags & kOpSilent), (m_flags & kOpSimpleProgress) != 0,
                                   m_title.isEmpty() ? DefaultFileOpTitle(m_code) : m_title,
                                   m_sources.size());
    // The step sits in Done's argument, so each continue below still advances i and counts the
    // file, whether it failed or was skipped.
    for (qsizetype i = 0; i < m_sources.size() && !aborted; progress.Done(++i)) {
        const QString& source = m_sources[i];
        progress.Begin(source);
        QFile file(source);
        if (!QFileInfo::exists(source)) {
            fail(int(QFileDevice::OpenError));
            continue;
        }
        if (m_code == Delete) {
            // With allowUndo the trash takes files and folders alike, and a failure there does not
            // fall back to deleting for good. Without it a folder goes with all it holds.
            const bool gone = (m_flags & kOpAllowUndo)    ? file.moveToTrash()
                              : QFileInfo(source).isDir() ? QDir(source).removeRecursively()
                                                          : file.remove();
            if (!gone)
                fail(FileOpErrorOf(file));
            continue;
        }
        // One destination for many sources, or one that is a folder, is the
        // folder they go into; a rename's destination is the new name.
        QString target = m_destinations[destinations == 1 ? 0 : i];
        if (m_code == Rename) {
            // A bare new name belongs to the source's folder, not the working directory:
            // "/srv/a.png" renamed to "b.png" becomes "/srv/b.png".
            if (QDir::isRelativePath(target))
                target = QFileInfo(source).dir().filePath(target);
        } else if ((destinations == 1 && m_sources.size() > 1) || QFileInfo(target).isDir()) {
            const QString folder = target;
            // Tested again for each source, so once the first one has made the folder the others
            // find it.
            if (!QFileInfo(folder).isDir()) {
                const bool make =
                    (m_flags & kOpNoConfirmMkdir) ||
                    AfxMessageBox(QStringLiteral("The folder \"%1\" does not exist. Do you want "
                                                 "to create it?")
                                      .arg(folder),
                                  MB::YESNO | MB::ICONQUESTION) == ID::YES;
                if (!make || !QDir().mkpath(folder)) {
                    // Declining the folder counts as a failure, unlike a No to replacing a file
                    // below.
                    fail(int(QFileDevice::OpenError));
                    continue;
                }
            }
            target = QDir(folder).filePath(QFileInfo(source).fileName());
        }
        // Two paths may lead to the same file. Without the canonical comparison, the removal below
        // would delete the source itself.
        if (QFileInfo::exists(target) &&
            QFileInfo(target).canonicalFilePath() != QFileInfo(source).canonicalFilePath()) {
            if (m_flags & kOpRenameOnCollision) {
                target = FreeCopyName(target);
            } else {
                if (!(m_flags & kOpNoConfirmation)) {
                    const int answer = AfxMessageBox(
                        QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(target),
                        MB::YESNOCANCEL | MB::ICONQUESTION);
                    if (answer == ID::CANCEL) {
                        aborted = true;
                        break;
                    }
                    // A No skips this file without an error, so Execute can still answer true.
                    if (answer != ID::YES)
                        continue;
                }
                // QFile's copy and rename refuse a name that is taken, so the old file has to go
                // first.
                QFile old(target);
                if (!old.remove()) {
                    fail(FileOpErrorOf(old));
                    continue;
                }
            }
        }
        // Move and Rename differ only in how the target was found.
        const bool done = m_code == Copy ? file.copy(target) : file.rename(target);
        if (!done)
            fail(FileOpErrorOf(file));
    }
    return result == 0 && !aborted;
}
