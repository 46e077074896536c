#include "FuzzLocales.h"

#include "model/exchange/MpxReader.h"
#include "model/exchange/MpxWriter.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "platform/RegistryStore.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString WriteInput(const QByteArray& bytes, const QString& name)
{
    const QString path = Folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();
    return path;
}

} // namespace

// MPX files: any bytes import without a crash, and a file that does not
// import says so with an error. What imported is written again as MPX and
// reads back with the same tasks in the same order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool rooted = (SetRegistryRoot(Folder().path()), true);
    (void)rooted;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CScopedLocaleInfo scope(FuzzLocales()[size % FuzzLocales().size()]);
    CProjectData project;
    CReadContext report;
    const bool imported = ImportMpxFile(project, WriteInput(bytes, QStringLiteral("any.mpx")), report);
    if (imported == report.HasErrors())
        __builtin_trap();
    if (!imported)
        return 0;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!MpxWriteFile(project, buffer, {}, MpxFileVersion::Version4, 9, false))
        __builtin_trap();
    CProjectData back;
    CReadContext again;
    if (!ImportMpxFile(back, WriteInput(buffer.data(), QStringLiteral("again.mpx")), again))
        __builtin_trap();
    if (back.GetTaskCount() != project.GetTaskCount())
        __builtin_trap();
    for (int i = 1; i < project.GetTaskCount(); ++i)
        if (back.GetTaskUID(i) != project.GetTaskUID(i))
            __builtin_trap();
    return 0;
}
