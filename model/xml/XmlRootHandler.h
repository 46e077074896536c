#pragma once

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"

#include <QStringView>

// The handler of a whole file whose root element must have one name: at that
// root the object takes over (its Begin); any other root fails the parse
// with "not a <root> file".
template <class Object>
class CXmlRootHandler : public CXmlHandler
{
public:
    CXmlRootHandler(Object& object, QStringView root) : m_object(&object), m_root(root) {}

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (reader.ExpectRoot(name, m_root))
            m_object->Begin(reader);
    }

private:
    Object* m_object; // not owned
    QStringView m_root;
};
