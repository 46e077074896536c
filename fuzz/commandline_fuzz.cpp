#include "platform/CommandLineInfo.h"
#include "platform/DdeCommand.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The command line of a start and the request a second start sends to the
// first: NUL-separated arguments, and the same bytes as one request text.
// A request that reads is written back to the same request.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments{QStringLiteral("tessival")};
    for (const QByteArray& piece : bytes.split('\0'))
        arguments.append(QString::fromUtf8(piece));
    CCommandLineInfo info;
    (void)ParseCommandLine(arguments, info);

    const QString text = QString::fromUtf8(bytes);
    CDdeCommand command;
    if (ParseDdeCommand(text, command)) {
        QString again;
        CDdeCommand reread;
        if (FormatDdeCommand(command, again) &&
            (!ParseDdeCommand(again, reread) || reread.verb != command.verb || reread.args != command.args))
            __builtin_trap();
    }
    return 0;
}
