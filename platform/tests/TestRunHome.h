#pragma once

#include "platform/tests/ScopedHome.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

// The home of one run of a test program, set before anything reads the
// environment: a temporary folder named after the program, removed when the
// run ends, takes what the tests and the programs they drive write by
// default (settings, caches, run-time and temporary files). Qt settles its
// own settings folder at its first use in a process, so a test's folder,
// set later, cannot keep Qt's files (a file dialog's history) out of the
// user's home. Temporary files go into the folder itself and run-time
// files into a short-named one.
class CTestRunHome
{
public:
    // A Unix socket's path has 107 bytes at most, and tests make theirs in
    // a folder of their own inside the run's, up to 80 bytes below the
    // temporary folder (/lumtreectrl_tests-XXXXXX/lumtreectrl_tests-XXXXXX
    // /CInstanceChecker_MMF_Tessival): a longer temporary folder than this
    // leaves too little room, and the run goes in /tmp instead.
    static constexpr qsizetype kLongestTemporaryFolder = 20;

    explicit CTestRunHome(const char* programPath)
        : m_folder(
              QDir(RunParent())
                  .filePath(QFileInfo(QFile::decodeName(programPath)).fileName() + QStringLiteral("-XXXXXX")))
    {
        if (m_folder.isValid()) {
            const CScopedHome& home = m_home.emplace(m_folder.path());
            m_runtime.emplace("XDG_RUNTIME_DIR", home.Made("run", true));
            m_temporary.emplace("TMPDIR", m_folder.path());
        }
        // A program started and never waited for (the desktop's tools that
        // a start runs on the test's data folder) is handed to this one
        // when its parent lets it go.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    // Such programs may still be writing into the run's folder, or into a
    // test's folder inside it: they end before the folder goes. One that
    // never ends is given a few seconds.
    ~CTestRunHome()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t ended = waitpid(-1, nullptr, WNOHANG);
            if (ended < 0 && errno == ECHILD)
                return;
            if (ended == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    CTestRunHome(const CTestRunHome&) = delete;
    CTestRunHome& operator=(const CTestRunHome&) = delete;

    // False when the folder could not be made: the run must not go on in
    // the user's home.
    bool IsValid() const { return m_home.has_value(); }

    // A file of the run's own, beside the home's folders.
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

private:
    static QString RunParent()
    {
        const QString temporary = QDir::tempPath();
        return QFile::encodeName(temporary).size() <= kLongestTemporaryFolder ? temporary
                                                                              : QStringLiteral("/tmp");
    }

    QTemporaryDir m_folder;
    std::optional<CScopedHome> m_home;
    std::optional<CScopedEnvironmentVariable> m_runtime;
    std::optional<CScopedEnvironmentVariable> m_temporary;
};
