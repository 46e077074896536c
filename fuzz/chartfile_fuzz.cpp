#include "document/ProjectDocument.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

// Chart files from disk: whatever the bytes, opening either fails and leaves
// nothing behind (no file held, no task read), or gives a chart that saves,
// opens again and saves to the very same bytes.
namespace {

struct SEnvironment
{
    SEnvironment()
        : folder(QFileInfo(QStringLiteral("/dev/shm")).isDir()
                     ? QStringLiteral("/dev/shm/chartfile-XXXXXX")
                     : QDir::tempPath() + QStringLiteral("/chartfile-XXXXXX")),
          locale(CFixedLocaleInfo::UsEnglish()), scope(locale)
    {
        SetRegistryRoot(folder.filePath(QStringLiteral("registry")));
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder; // in memory where there is such a folder: saves sync their files
    CFixedLocaleInfo locale;
    CScopedLocaleInfo scope;
    CRecordingUiServices ui;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SEnvironment environment;
    environment.ui.messages.clear();
    environment.ui.statusTexts.clear();
    const QString input = environment.Path("input.vok");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            return 0;
    }
    CProjectDocument document;
    if (!document.OnOpenDocument(input)) {
        if (document.IsHoldingFile() || document.GetProject().GetTaskCount() != 1 ||
            environment.ui.messages.empty())
            __builtin_trap();
        return 0;
    }
    const QString first = environment.Path("first.vok");
    const QString second = environment.Path("second.vok");
    if (!document.SaveFile(first, false, false, 0, false))
        __builtin_trap();
    CProjectDocument again;
    if (!again.OnOpenDocument(first) || !again.SaveFile(second, false, false, 0, false))
        __builtin_trap();
    if (ReadAll(first) != ReadAll(second))
        __builtin_trap();
    return 0;
}
