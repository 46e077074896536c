#include "styles/ViewList.h"

#include "styles/ViewListKinds.h"
#include "styles/ViewStyle.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

// Reading and writing "views".

namespace {

constexpr QStringView kModeWords[] = {u"normal", u"page", u"online"};

void WriteIfNotEmpty(CXmlWriter& writer, QStringView name, const QString& value)
{
    if (!value.isEmpty())
        writer.WriteAttribute(name, value);
}

} // namespace

bool CViewList::WriteXml(CXmlWriter& writer, bool includeDifferences, bool allAttributes)
{
    m_currentTree = m_current;
    writer.StartElement(u"views");
    WriteIfNotEmpty(writer, u"current", m_current);
    WriteIfNotEmpty(writer, u"current_vok", m_currentTree);
    WriteIfNotEmpty(writer, u"current_nd", m_currentNetwork);
    // A mode outside the words is written as the first.
    const bool knownMode = m_mode >= 0 && m_mode < static_cast<int>(std::size(kModeWords));
    writer.WriteEnumAttribute(u"mode", knownMode ? m_mode : Normal, kModeWords);
    writer.CloseStartTag(false);
    for (const std::unique_ptr<CViewStyle>& view : m_views)
        view->WriteXml(writer, view->GetName(), includeDifferences, allAttributes);
    return writer.EndElement(u"views");
}

void CViewList::Begin(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_readDepth = reader.GetDepth();
    m_current.clear();
    m_currentTree.clear();
    m_currentNetwork.clear();
    m_mode = Normal;
    reader.GetStringAttribute(u"current", m_current);
    reader.GetStringAttribute(u"current_vok", m_currentTree);
    reader.GetStringAttribute(u"current_nd", m_currentNetwork);
    reader.GetStringAttribute(u"current_ts", m_currentTaskSheet);
    if (!m_currentTree.isEmpty())
        m_current = m_currentTree;
    reader.GetEnumAttribute(u"mode", m_mode, kModeWords);
}

void CViewList::OnStartElement(CXmlReader& reader, QStringView name)
{
    // Views inside elements the list does not know are taken all the same.
    std::unique_ptr<CViewStyle> created = CreateViewOfElement(name);
    if (!created)
        return;
    CViewStyle& view = *created;
    const int index = Add(std::move(created));
    view.Begin(reader);
    view.SetName(MakeUniqueName(view.GetName(), index));
}

void CViewList::OnEndElement(CXmlReader& reader, QStringView name)
{
    // Only the end of the element Begin started: a "views" nested in it, or
    // a view file read with the list as its first handler, pops nothing.
    if (name != u"views" || m_readDepth < 0 || reader.GetDepth() != m_readDepth + 1)
        return;
    m_readDepth = -1;
    reader.PopHandler();
}
