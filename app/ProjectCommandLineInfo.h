#pragma once

#include "platform/CommandLineInfo.h"

// The program's command line: the framework's (files, "-p", "-pt",
// "-dde") plus the Microsoft Project set-up flags, compared with case:
//
//   "-sMSP"  set up the link components inside Microsoft Project (mode 1)
//   "-sMSPs" the same without questions                            (mode 2)
//   "-uMSP"  remove them                                            (mode 3)
//   "-uMSPs" remove them without questions                          (mode 4)
//
// and the program's own long options:
//
//   "--smoke-test"  start, show the main window, and end after its first
//                   paint (a check that the program comes up)
class CProjectCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(const QString& param, bool flag, bool last) override;

    // Whether the set-up removes the components, and whether it asks.
    bool IsSetupUninstall() const { return m_setupMode == 3 || m_setupMode == 4; }
    bool IsSetupSilent() const { return m_setupMode == 2 || m_setupMode == 4; }

    int m_setupMode = 0; // 0 none, 1-4 as above
    bool m_smokeTest = false;

private:
    bool ParseOwnFlag(const QString& flag);
};
