#pragma once

#include <QString>
#include <QStringList>

// What a start of the program asks for, read from its command line:
//
//   tessival                      a new chart
//   tessival plan.vok b.vok       open the files
//   tessival -p plan.vok          print the file, then end
//   tessival -pt plan.vok "Office" driver port
//                                 print to that printer, then end
//   tessival -dde                 start empty and wait for requests
//   tessival -- -odd-name.vok     everything after "--" is a file
//
//   tessival -Embedding / -Automation
//                                 a start by a container or a script:
//                                 no tip of the day
//
// Flags begin with "-" (paths begin with "/"); the framework's flags compare
// without case. A program adds its own flags by overriding ParseParam and
// handing the others on. A flag the framework does not know either is
// passed over and kept in m_ignoredFlags, so the program can say so. A
// print switch without its file or printer, a flag that contradicts
// another, or an empty name leaves an error text and the start should end
// with it.
class CCommandLineInfo
{
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;
    CCommandLineInfo(const CCommandLineInfo&) = default;
    CCommandLineInfo& operator=(const CCommandLineInfo&) = default;

    // One parameter; for a flag, param is the text after the first "-".
    virtual void ParseParam(const QString& param, bool flag, bool last);

    bool HasError() const { return !m_error.isEmpty(); }

    ShellCommand m_nShellCommand = FileNew;
    QStringList m_fileNames; // in the order given
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bShowSplash = true;    // false for a start by a container or a script
    bool m_bRunEmbedded = false;  // "-Embedding"
    bool m_bRunAutomated = false; // "-Automation"
    QStringList m_ignoredFlags;   // unknown flags as given, with their "-"
    QString m_error;           // the first problem found; empty when none

protected:
    void ParseParamFlag(const QString& flag);
    void ParseParamNotFlag(const QString& param);
    void ParseLast(bool last);
    void SetError(const QString& text);

private:
    int m_printToParams = 0; // printer, driver and port still expected after -pt
};

// Hands every argument (without the program name) to info.ParseParam;
// false, with info.m_error set, when the command line cannot be followed.
bool ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info);
