#pragma once

#include "styles/DiffElements.h"

#include "model/xml/XmlHandler.h"

#include <QStringView>

#include <utility>

class CXmlReader;

// The base of the handlers that read a view's difference text: they know
// the text's three names. Most serve as the reader's first handler over a
// buffer; those that may also read a difference element inside a larger
// text push themselves in Begin (PushSelf) and pop at the root's end.
class CDiffHandler : public CXmlHandler
{
public:
    const CDiffNames& Names() const { return m_names; }

protected:
    explicit CDiffHandler(CDiffNames names) : m_names(std::move(names)) {}

    bool IsRoot(QStringView name) const { return name == m_names.root; }
    bool IsItem(QStringView name) const { return name == m_names.item; }
    // During the root's start tag.
    void PushSelf(CXmlReader& reader);
    // During an end tag: pops the handler at the end of the root it pushed itself for.
    void PopAtRootEnd(CXmlReader& reader, QStringView name);

private:
    CDiffNames m_names;
    int m_pushedDepth = -1; // ancestors of the root when pushed; -1 when not pushed
};
