/*
 * Takes the program's own flags out of the command line, leaves the other parameters to the base
 * parser, and after the last one checks that a set-up run stands alone.
 */
#include "app/ProjectCommandLineInfo.h"

namespace {

struct SetupFlag {
    const char* name;
    int mode;
};

const SetupFlag kSetupFlags[] = {{"sMSP", 1}, {"sMSPs", 2}, {"uMSP", 3}, {"uMSPs", 4}};

} // namespace

bool CProjectCommandLineInfo::ParseOwnFlag(const QString& flag)
{
    for (const SetupFlag& setup : kSetupFlags) {
        if (flag != QLatin1String(setup.name))
            continue;
        // The same flag twice is accepted; sMSP followed by uMSP (mode 1, then 3) is an error.
        if (m_setupMode != 0 && m_setupMode != setup.mode)
            SetError(QStringLiteral("Only one Microsoft Project set-up option may be given."));
        m_setupMode = setup.mode;
        return true;
    }
    // The first dash is already gone here, so "--smoke-test" arrives with one left.
    if (flag == QLatin1String("-smoke-test")) {
        m_smokeTest = true;
        return true;
    }
    return false;
}

void CProjectCommandLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    // An own flag bypasses the base ParseParam, so ParseLast has to be called here.
    if (flag && ParseOwnFlag(param))
        ParseLast(last);
    else
        CCommandLineInfo::ParseParam(param, flag, last);
    // A set-up run ends without a window: files or print requests beside it
    // would be silently lost.
    if (last && m_setupMode != 0 && (!m_fileNames.isEmpty() || m_nShellCommand != FileNew))
        SetError(QStringLiteral("The Microsoft Project set-up options cannot be combined with files or other options."));
}
