#include "model/xml/XmlCopyHandler.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

CXmlCopyHandler::CXmlCopyHandler(CXmlWriter& target) : m_target(&target) {}

void CXmlCopyHandler::Begin(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_endDepth = reader.GetDepth() + 1;
    m_text.clear();
    m_layoutTabs = 0;
    m_startTagOpen = false;
}

void CXmlCopyHandler::OnStartElement(CXmlReader& reader, QStringView name)
{
    FlushText();
    CloseStartTag();
    m_target->StartElement(name);
    QString attributeName;
    for (int i = 0; i < reader.GetAttributeCount(); ++i) {
        if (const auto value = reader.GetAttributeAt(i, attributeName))
            m_target->WriteAttribute(attributeName, *value);
    }
    // Closed by what comes next: an element without content stays empty.
    m_startTagOpen = true;
}

void CXmlCopyHandler::OnCharacterData(CXmlReader& reader, QStringView text)
{
    // A writer's layout is a literal line break and one TAB per open element
    // at most; line breaks that are data stand as references (&#10;).
    if (text == u"\n" && !reader.IsCharacterReference()) {
        m_layoutTabs = reader.GetDepth();
        return;
    }
    // A TAB written as a reference (&#9;) is text, wherever it stands.
    qsizetype start = 0;
    while (m_layoutTabs > 0 && !reader.IsCharacterReference() && start < text.size() &&
           text[start] == u'\t') {
        ++start;
        --m_layoutTabs;
    }
    if (start < text.size()) {
        m_layoutTabs = 0;
        m_text += text.mid(start);
    }
}

void CXmlCopyHandler::OnEndElement(CXmlReader& reader, QStringView name)
{
    FlushText();
    if (m_startTagOpen) {
        m_target->CloseStartTag(true);
        m_startTagOpen = false;
    } else {
        m_target->EndElement(name);
    }
    if (reader.GetDepth() == m_endDepth)
        reader.PopHandler();
}

void CXmlCopyHandler::FlushText()
{
    if (!m_text.isEmpty()) {
        CloseStartTag();
        m_target->WriteText(m_text);
    }
    m_text.clear();
    m_layoutTabs = 0;
}

void CXmlCopyHandler::CloseStartTag()
{
    if (m_startTagOpen)
        m_target->CloseStartTag(false);
    m_startTagOpen = false;
}
