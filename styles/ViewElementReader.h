#pragma once

#include <QStringView>

#include <span>

class CStyleObject;
class CXmlReader;

// A child style of a view element, told apart by element name and "id":
// {"item", "summary", &summaryItem}. An empty id matches a child element
// whatever its id ("connector").
struct SViewChild
{
    QStringView element;
    QStringView id;
    CStyleObject* style; // not owned
};

// What every view element reader does with its child styles: routes each
// direct child to the style that its name and "id" name; an unknown or
// missing id is skipped without a message. Children of elements the view
// does not know never reach a style: only start tags one level inside the
// view element are routed.
class CViewElementReader
{
public:
    // The view element's start tag is being read.
    void Begin(const CXmlReader& reader);
    // The view element ended.
    void End() { m_depth = -1; }
    // During OnEndElement: whether the end tag is the view element's own
    // (not that of a nested element of the same name).
    bool IsOwnEnd(const CXmlReader& reader) const;
    // During OnStartElement: whether the tag is a direct child of the view element.
    bool IsChild(const CXmlReader& reader) const;
    // Begins the matching style of the table; false when the tag is not a
    // direct child or no style matches.
    bool StartChild(CXmlReader& reader, QStringView name, std::span<const SViewChild> children) const;

private:
    int m_depth = -1; // of the view element while it is read
};
