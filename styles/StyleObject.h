#pragma once

#include "model/xml/XmlHandler.h"
#include "platform/RuntimeClass.h"

#include <QStringView>

class CXmlReader;

// The protocol every style object of boxes and lines follows: it is created
// by its class name, copied, reset to its class defaults and compared; it
// reads its own XML element as a handler on the reader's stack and writes it
// whole or as the difference from a base style; and it moves to and from one
// item of a chart control.
//
// Reading applies differences: an element that states only color="red"
// read into a style leaves every other value as it was, be it a default, a
// base style copied in before, or what a chart item showed.
//
// A style read from an element sits on the reader's stack from its Begin
// to its own end tag; the stack does not own it.
class CStyleObject : public CObject, public CXmlHandler
{
public:
    // Copies every persistent value of other when other is of the same
    // class and not this style; does nothing otherwise.
    virtual void CopyFrom(const CStyleObject& other) = 0;
    void Assign(const CStyleObject& other) { CopyFrom(other); }
    virtual void SetDefaults() = 0;
    // True when other is of the same class with equal persistent values,
    // sub-styles included.
    virtual bool IsEqual(const CStyleObject& other) const = 0;
    // The element the style reads and writes ("border").
    virtual QStringView ElementName() const = 0;

    // Pops the style at the end of its own element (not at the end of a
    // foreign element of the same name nested inside it).
    void OnEndElement(CXmlReader& reader, QStringView name) override;

protected:
    CStyleObject() = default;
    // The read state is the object's own: copies start outside any parse.
    CStyleObject(const CStyleObject&) : CObject(), CXmlHandler() {}
    CStyleObject& operator=(const CStyleObject&) { return *this; }

    // Pushes the style for the element whose start tag is being read.
    void PushSelf(CXmlReader& reader);
    bool IsReading() const { return m_readDepth >= 0; }
    // During OnStartElement: the tag is a direct child of the style's element.
    bool IsChildStart(const CXmlReader& reader) const;
    // During OnStartElement: the tag lies this many levels inside the style's element.
    bool IsStartAtLevel(const CXmlReader& reader, int level) const;
    // During OnStartElement: the tag lies somewhere inside the style's element.
    bool IsInsideOwnElement(const CXmlReader& reader) const;

private:
    int m_readDepth = -1; // ancestors of the element being read; -1 outside a read
};

// The usual CopyFrom: a plain copy when other is a T and not self.
template <class T> void CopyFromSame(T& self, const CStyleObject& other)
{
    if (&other == &self)
        return;
    if (const T* same = dynamic_cast<const T*>(&other))
        self = *same;
}

// The usual IsEqual for classes with operator==.
template <class T> bool IsEqualSame(const T& self, const CStyleObject& other)
{
    const T* same = dynamic_cast<const T*>(&other);
    return same != nullptr && (same == &self || self == *same);
}
