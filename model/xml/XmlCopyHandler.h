#pragma once

#include "model/xml/XmlHandler.h"

#include <QString>

class CXmlWriter;

// Copies a subtree that its reader does not understand into a writer, so
// that it can be written back unchanged: a view style keeps a <chart>
// element of a later version this way. The parent creates a writer on a
// buffer and a copy handler on the writer, calls Begin and then
// OnStartElement with the current tag; the handler pops itself at the end
// of that element.
//
// Text keeps its line breaks and TABs; only the line breaks that lay out
// the file (and the indentation TABs after them) are left out, since the
// target writer lays out the copy itself. An element without content is
// written as an empty element ("<item/>"), as it came.
class CXmlCopyHandler : public CXmlHandler
{
public:
    explicit CXmlCopyHandler(CXmlWriter& target);

    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnCharacterData(CXmlReader& reader, QStringView text) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    void FlushText();
    void CloseStartTag();

    CXmlWriter* m_target; // not owned
    int m_endDepth = 0;
    QString m_text;              // text of the current element, written at the next tag
    int m_layoutTabs = 0;        // indentation TABs still expected after a layout line break
    bool m_startTagOpen = false; // the last start tag waits to learn whether its element is empty
};
