/*
 * Maps each registry root to a settings file and keeps one store per root, made at first use. A
 * read compares the file's stamp with the one last seen and parses the file only when they differ.
 * A change goes through lock, re-read, edit of a copy and save, and the copy becomes the store's
 * tree only once it is saved. Switching the root folder drops the stores, so pointers taken from
 * Of and trees taken from Tree must not be kept across it.
 */
#include "platform/RegistryStore.h"

#include "platform/PathFile.h"
#include "platform/RegistryFileFormat.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr char kCompanyFolder[] = "Quorvane";
constexpr int kLockWaitMs = 5000;

struct RootFile {
    RegistryRoot root;
    const char* fileName;
    bool machineWide;
};

constexpr RootFile kRootFiles[] = {
    {RegistryRoot::CurrentUser, "user.settings", false},
    {RegistryRoot::Users, "users.settings", true},
    {RegistryRoot::LocalMachine, "machine.settings", true},
};

struct Stores {
    QString rootFolder; // empty: the XDG folders
    std::map<RegistryRoot, std::unique_ptr<CRegistryStore>> stores;
};

Stores& TheStores()
{
    static Stores stores;
    return stores;
}

QString InCompanyFolder(const QString& folder, const char* fileName)
{
    return folder + u'/' + QLatin1String(kCompanyFolder) + u'/' + QLatin1String(fileName);
}

// The machine-wide file: in the first XDG config dir that holds it, else in
// the first of them.
QString MachineWideFile(const char* fileName)
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The user's own config folder is among the standard locations; it is taken out so that a file
    // there is not taken for a machine-wide one.
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    if (folders.isEmpty())
        folders += QStringLiteral("/etc/xdg");
    for (const QString& folder : folders)
        if (QFileInfo::exists(InCompanyFolder(folder, fileName)))
            return InCompanyFolder(folder, fileName);
    return InCompanyFolder(folders.first(), fileName);
}

} // namespace

void SetRegistryRoot(const QString& folder)
{
    TheStores().rootFolder = folder;
    // A store fixes its file path when it is made, so the old ones must go or they would keep
    // using the files of the former folder.
    TheStores().stores.clear();
}

CScopedRegistryRoot::CScopedRegistryRoot()
    : m_temporary(std::make_unique<QTemporaryDir>()), m_folder(m_temporary->path()),
      m_previous(TheStores().rootFolder)
{
    SetRegistryRoot(m_folder);
}

CScopedRegistryRoot::CScopedRegistryRoot(const QString& folder)
    : m_folder(folder), m_previous(TheStores().rootFolder)
{
    SetRegistryRoot(m_folder);
}

CScopedRegistryRoot::~CScopedRegistryRoot()
{
    // Runs before the members are destroyed, so the registry has left a temporary folder before
    // QTemporaryDir removes it. Nested scopes must end in reverse order, since each restores the
    // folder it found.
    SetRegistryRoot(m_previous);
}

QString RegistryFilePath(RegistryRoot root)
{
    for (const RootFile& file : kRootFiles) {
        if (file.root != root)
            continue;
        if (!TheStores().rootFolder.isEmpty())
            return InCompanyFolder(TheStores().rootFolder, file.fileName);
        if (file.machineWide)
            return MachineWideFile(file.fileName);
        const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        return userFolder.isEmpty() ? QString() : InCompanyFolder(userFolder, file.fileName);
    }
    return {};
}

CRegistryStore* CRegistryStore::Of(RegistryRoot root)
{
    if (root == RegistryRoot::None)
        return nullptr;
    std::unique_ptr<CRegistryStore>& store = TheStores().stores[root];
    if (!store)
        store = std::make_unique<CRegistryStore>(RegistryFilePath(root));
    return store.get();
}

CRegistryStore::CRegistryStore(QString filePath) : m_filePath(std::move(filePath)) {}

const CRegistryTree& CRegistryStore::Tree()
{
    Refresh();
    return m_tree;
}

bool CRegistryStore::IsReadable()
{
    Refresh();
    return m_readable;
}

CRegistryStore::FileStamp CRegistryStore::StampOf(const QString& path)
{
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        stamp.error = errno;
        return stamp;
    }
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    // Widened to 64 bits before the multiplication: 2 s and 5 ns become 2000000005.
    stamp.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

void CRegistryStore::Refresh()
{
    if (m_filePath.isEmpty()) {
        m_readable = false;
        ReportOnce(m_readFailureReported, QStringLiteral("No settings folder: settings are neither read nor saved"));
        return;
    }
    // Taken before the file is read: if it is saved in between, the next stamp differs and the
    // file is read again, where a stamp taken afterwards would hide that save.
    const FileStamp now = StampOf(m_filePath);
    if (m_loaded && now == m_stamp)
        return;
    m_loaded = true;
    m_stamp = now;
    m_tree = CRegistryTree();
    // Only a missing file counts as an empty registry that may be written. Another failure, such
    // as EACCES, goes on to Load, and when the file cannot be opened there it is marked unreadable
    // and Change refuses to write.
    if (!now.exists && now.error == ENOENT) {
        m_readable = true; // no settings yet
        m_readFailureReported = false;
        return;
    }
    Load();
}

void CRegistryStore::Load()
{
    const auto fail = [this](const QString& why) {
        m_readable = false;
        ReportOnce(m_readFailureReported,
                   QStringLiteral("Settings file %1: %2; its settings are not used and it is left as it is")
                       .arg(m_filePath, why));
    };
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    QString error;
    // Parsed into a local tree, so a file that fails half-way leaves m_tree with just the root key
    // that Refresh gave it.
    CRegistryTree tree;
    if (!ReadRegistryFile(bytes, tree, error))
        return fail(error);
    m_tree = std::move(tree);
    m_readable = true;
    m_readFailureReported = false;
}

bool CRegistryStore::Change(const std::function<bool(CRegistryTree&)>& change)
{
    if (m_filePath.isEmpty())
        return false;
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        ReportOnce(m_writeFailureReported, QStringLiteral("Settings not saved: cannot create %1").arg(folder));
        return false;
    }
    // Other programs change the file only under the same lock.
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        ReportOnce(m_writeFailureReported, QStringLiteral("Settings file %1 not saved: it stays locked").arg(m_filePath));
        return false;
    }
    // Re-read under the lock, so the change is applied to what the last writer saved and not to an
    // older copy.
    Refresh();
    if (!m_readable)
        return false;
    CRegistryTree changed = m_tree;
    if (!change(changed))
        return false;
    if (changed == m_tree)
        return true;
    if (!Save(changed))
        return false;
    m_tree = std::move(changed);
    // Stamped while the lock is still held, so the next Refresh takes our own save as known and
    // does not parse it again.
    m_stamp = StampOf(m_filePath);
    return true;
}

bool CRegistryStore::Save(const CRegistryTree& tree)
{
    const QByteArray bytes = WriteRegistryFile(tree);
    QString message;
    if (!SaveFileBytes(m_filePath, bytes, message)) {
        ReportOnce(m_writeFailureReported,
                   QStringLiteral("Settings file %1 not saved: %2").arg(m_filePath, message));
        return false;
    }
    m_writeFailureReported = false;
    return true;
}

// The caller's flag mutes repeats of a failure until a later success clears it; reads and writes
// have separate flags, so one does not silence the other.
void CRegistryStore::ReportOnce(bool& reported, const QString& message)
{
    if (reported)
        return;
    reported = true;
    qWarning().noquote() << message;
}
