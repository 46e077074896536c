#pragma once

#include <QString>

// What the chart views need of the system to follow a task's hyperlink:
// an opener that hands a link to the system's default handler for its
// type (a web page to the browser, a file to its program), and a word
// processor driver that goes to a bookmark of the document the word
// processor shows. The program installs nothing: the defaults open through
// the desktop and know of no word processor. Tests install their own, so
// that nothing real opens.

class CHyperlinkOpener
{
public:
    virtual ~CHyperlinkOpener() = default;
    // Opens a link (an address or a file path; a relative path counts from
    // folder). False when nothing could open it.
    virtual bool Open(const QString& link, const QString& folder) = 0;

protected:
    CHyperlinkOpener() = default;
    CHyperlinkOpener(const CHyperlinkOpener&) = default;
    CHyperlinkOpener& operator=(const CHyperlinkOpener&) = default;
};

// A running word processor reached by automation.
class CWordProcessorDriver
{
public:
    virtual ~CWordProcessorDriver() = default;
    // Attaches to the running word processor; false when none runs or the
    // system has no word processor automation. Never starts one.
    virtual bool AttachRunning() = 0;
    // Moves the attached processor's selection to a bookmark; false on an
    // automation error.
    virtual bool GoToBookmark(const QString& bookmark) = 0;
    // Lets go of the processor; harmless when not attached.
    virtual void Release() = 0;

protected:
    CWordProcessorDriver() = default;
    CWordProcessorDriver(const CWordProcessorDriver&) = default;
    CWordProcessorDriver& operator=(const CWordProcessorDriver&) = default;
};

// The services in force; never null.
CHyperlinkOpener& HyperlinkOpener();
CWordProcessorDriver& WordProcessorDriver();
// Install a service (not owned), or the default with nullptr.
void SetHyperlinkOpener(CHyperlinkOpener* opener);
void SetWordProcessorDriver(CWordProcessorDriver* driver);

// Follows a hyperlink: the whole link first; when that fails and the link
// holds "#" after its first character, the part before it, and for a
// ".doc" file then the bookmark named after "#" in the running word
// processor (quietly skipped when there is none). When nothing opens, the
// user is told "Cannot open the specified file.". False then, and for an
// empty link.
bool OpenHyperlink(const QString& link, const QString& folder);
