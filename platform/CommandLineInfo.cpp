/*
 * Turns command line arguments into a shell command, file names, printer details and start-up
 * switches. ParseCommandLine first sorts the arguments into options and plain parameters, then
 * feeds them one by one to ParseParam. The checks that need the whole line, such as a missing
 * file, wait in ParseLast until the last parameter has been handled. Errors are recorded and
 * parsing goes on, so the answer comes from HasError at the end.
 */
#include "platform/CommandLineInfo.h"

#include <vector>

namespace {

struct FrameworkFlag {
    const char* name;
    CCommandLineInfo::ShellCommand command;
};

const FrameworkFlag kFrameworkFlags[] = {
    {"p", CCommandLineInfo::FilePrint},
    {"pt", CCommandLineInfo::FilePrintTo},
    {"dde", CCommandLineInfo::FileDDE},
};

// The way back from command to option, for error texts. A command without an entry in the table
// gives an empty string.
QString ShellCommandFlag(CCommandLineInfo::ShellCommand command)
{
    for (const FrameworkFlag& flag : kFrameworkFlags)
        if (flag.command == command)
            return QLatin1Char('-') + QLatin1String(flag.name);
    return {};
}

} // namespace

void CCommandLineInfo::SetError(const QString& text)
{
    // The first error is kept, since later ones may only follow from it.
    if (m_error.isEmpty())
        m_error = text;
}

void CCommandLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const QString& flag)
{
    for (const FrameworkFlag& known : kFrameworkFlags) {
        if (flag.compare(QLatin1String(known.name), Qt::CaseInsensitive) != 0)
            continue;
        // FileNew counts as no choice yet. Repeating an option is accepted, but -p followed by
        // -dde is an error and leaves -p in force.
        if (m_nShellCommand != FileNew && m_nShellCommand != known.command) {
            SetError(QStringLiteral("The options '%1' and '%2' cannot be given together.")
                         .arg(ShellCommandFlag(m_nShellCommand), ShellCommandFlag(known.command)));
            return;
        }
        m_nShellCommand = known.command;
        // Three values are due after the file. A repeated -pt does not restart the count while
        // some are still missing.
        if (known.command == FilePrintTo && m_printToParams == 0)
            m_printToParams = 3;
        return;
    }
    if (flag.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0) {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (flag.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0) {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    } else if (flag.isEmpty()) {
        SetError(QStringLiteral("An option without a name ('-') was given."));
    } else {
        // An unknown option is no error; it is kept with its dash restored.
        m_ignoredFlags.append(QLatin1Char('-') + flag);
    }
}

void CCommandLineInfo::ParseParamNotFlag(const QString& param)
{
    if (param.isEmpty()) {
        SetError(QStringLiteral("An empty file name was given."));
        return;
    }
    // After the file, -pt takes the printer, the driver and the port.
    if (m_nShellCommand == FilePrintTo && !m_fileNames.isEmpty()) {
        // The number still due picks the field: 3 is the printer, 2 the driver, 1 the port, and 0
        // means one value too many. The file itself may stand before or after -pt.
        switch (m_printToParams) {
        case 3:
            m_strPrinterName = param;
            break;
        case 2:
            m_strDriverName = param;
            break;
        case 1:
            m_strPortName = param;
            break;
        default:
            SetError(QStringLiteral("The option '-pt' prints one file; '%1' is one too many.").arg(param));
            return;
        }
        --m_printToParams;
        return;
    }
    m_fileNames.append(param);
}

void CCommandLineInfo::ParseLast(bool last)
{
    if (!last)
        return;
    switch (m_nShellCommand) {
    case FileNew:
        // Files without a print or DDE option mean that they are to be opened.
        if (!m_fileNames.isEmpty())
            m_nShellCommand = FileOpen;
        break;
    case FilePrint:
        if (m_fileNames.isEmpty())
            SetError(QStringLiteral("The option '-p' needs the file to print."));
        break;
    case FilePrintTo:
        if (m_fileNames.isEmpty() || m_printToParams > 0)
            SetError(QStringLiteral("The option '-pt' needs the file to print, the printer, the driver and the port."));
        break;
    case FileDDE:
        if (!m_fileNames.isEmpty())
            SetError(QStringLiteral("The option '-dde' takes no file; give the files without it."));
        break;
    case FileOpen:
    case FileNothing:
        break;
    }
}

bool ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info)
{
    struct Param {
        QString text;
        bool flag;
    };
    // Collected first because ParseParam must know which parameter is the last, and a closing "--"
    // yields none: in "a.x --" the last one is a.x.
    std::vector<Param> params;
    bool flagsEnded = false;
    for (const QString& argument : arguments) {
        if (!flagsEnded && argument == QLatin1String("--")) {
            flagsEnded = true;
            continue;
        }
        const bool flag = !flagsEnded && argument.startsWith(QLatin1Char('-'));
        // Only one dash is removed, so a lone "-" becomes an option with an empty name, and
        // "--dde" becomes "-dde", which matches no known option.
        params.push_back({flag ? argument.mid(1) : argument, flag});
    }
    // Without parameters the loop does not run, ParseLast is not reached, and info stays as the
    // caller passed it.
    for (std::size_t i = 0; i < params.size(); ++i)
        info.ParseParam(params[i].text, params[i].flag, i + 1 == params.size());
    return !info.HasError();
}
