#pragma once

#include "platform/RegistryTree.h"

class QTemporaryDir;

#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

// The registry roots the program uses, each kept in a settings file of its
// own:
//   CurrentUser   $XDG_CONFIG_HOME/Quorvane/user.settings (~/.config/...)
//   Users         <first XDG config dir>/Quorvane/users.settings, that is
//                 /etc/xdg/Quorvane/ unless XDG_CONFIG_DIRS says otherwise
//                 (holds ".DEFAULT\...", the settings of new users)
//   LocalMachine  <first XDG config dir>/Quorvane/machine.settings
// Of the machine-wide folders the first that holds the file is read;
// ordinary users usually cannot write there, so writes to those roots fail.
enum class RegistryRoot { None, CurrentUser, Users, LocalMachine };

// Puts all three files into folder/Quorvane/ (tests, portable set-ups), or
// back into the XDG folders with an empty folder. Forgets what was read.
void SetRegistryRoot(const QString& folder);
// Points the registry at a folder for as long as it lives and then back at
// the one before: tests and benchmarks keep the user's settings out of
// reach. Without a folder it makes a temporary one of its own.
class CScopedRegistryRoot
{
public:
    CScopedRegistryRoot();
    explicit CScopedRegistryRoot(const QString& folder);
    ~CScopedRegistryRoot();
    CScopedRegistryRoot(const CScopedRegistryRoot&) = delete;
    CScopedRegistryRoot& operator=(const CScopedRegistryRoot&) = delete;

    QString Folder() const { return m_folder; }

private:
    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_folder;
    QString m_previous;
};

// The settings file of a root; empty for None or when there is no home.
QString RegistryFilePath(RegistryRoot root);

// One settings file and the keys it holds.
//
// Reads follow the file: when another program (the other edition, a second
// user session) saved it since, it is read again. Each change takes the
// file's lock, re-reads it, applies the change and saves the file whole
// through a temporary file and a rename, so a crash leaves the old or the
// new file and no writer's change is lost.
//
// A file that cannot be read or parsed is reported on standard error once,
// its keys are not used (reads give the callers' defaults) and it is never
// overwritten: every change fails until the file is mended or removed.
class CRegistryStore
{
public:
    // The store of a root; nullptr for None.
    static CRegistryStore* Of(RegistryRoot root);

    explicit CRegistryStore(QString filePath);

    const QString& FilePath() const { return m_filePath; }

    // The keys as the file holds them now; empty when it is missing or
    // unreadable. Valid until the next call on the store.
    const CRegistryTree& Tree();
    // False when the file exists but could not be read or parsed.
    bool IsReadable();

    // Applies change to the keys and saves the file. False, with nothing
    // changed, when the file is unreadable, change returns false, or the
    // file cannot be saved. A change that alters nothing saves nothing.
    bool Change(const std::function<bool(CRegistryTree&)>& change);

private:
    // What identifies one saved version of the file.
    struct FileStamp {
        bool exists = false;
        int error = 0; // errno when the file could not be looked at
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    static FileStamp StampOf(const QString& path);
    // Reads the file again when it is not the version last read or saved.
    void Refresh();
    void Load();
    bool Save(const CRegistryTree& tree);
    void ReportOnce(bool& reported, const QString& message);

    QString m_filePath;
    CRegistryTree m_tree;
    bool m_loaded = false;
    bool m_readable = true;
    FileStamp m_stamp;
    bool m_readFailureReported = false;
    bool m_writeFailureReported = false;
};
