#pragma once

#include <QStringView>

class CXmlReader;

// The receiver of the events of an XML subtree. Every persistent object
// reads its own element as a handler: the handler of <views> meets <view> in
// its OnStartElement, calls the view style's Begin, which pushes the style
// on the reader's stack and reads the tag's attributes; the style then gets
// every event of its subtree and pops itself at its own end tag.
//
// Handlers are owned by their creators and must outlive the parse; the
// reader never deletes one. Elements a handler does not know reach it all
// the same (with their children): it skips them.
class CXmlHandler
{
public:
    virtual ~CXmlHandler() = default;

    // A start tag, while this handler is on top. The tag's attributes can be
    // read through the reader during this call only.
    virtual void OnStartElement(CXmlReader& reader, QStringView name);
    // Makes this handler the receiver of events: handlers that read an
    // element push themselves here (the base does nothing).
    virtual void Begin(CXmlReader& reader);
    // A run of text; one text may come in several runs.
    virtual void OnCharacterData(CXmlReader& reader, QStringView text);
    // An end tag, while this handler is on top.
    virtual void OnEndElement(CXmlReader& reader, QStringView name);

protected:
    CXmlHandler() = default;
    CXmlHandler(const CXmlHandler&) = default;
    CXmlHandler& operator=(const CXmlHandler&) = default;
};
