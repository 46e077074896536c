#include "document/ProjectFileInfo.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The open dialog's look into a file: whatever the bytes, the file is
// recognised or not, never half; a file not recognised describes itself
// with an empty text, and a recognised one is described the same way when
// it is read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CProjectFileInfo info;
    const bool recognised = info.ReadBytes(bytes, QStringLiteral("input.vok"));
    const QString text = info.Describe();
    if (!recognised && !text.isEmpty())
        __builtin_trap();
    CProjectFileInfo again;
    if (again.ReadBytes(bytes) != recognised || again.Describe() != text)
        __builtin_trap();
    return 0;
}
