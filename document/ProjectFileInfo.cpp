/*
 * Recognises a chart, page layout or view file by its root element and picks out a few attributes
 * for a short description. Both public readers go through Read, which clears the object and hands
 * it to the XML parser; the parser calls back the start and end handlers, and these move a single
 * state value along. The state reached when the root closes tells the kind of file, and Describe
 * builds its text from that state and the strings collected on the way.
 */
#include "document/ProjectFileInfo.h"

#include "model/xml/XmlReader.h"

#include <iterator>

namespace {

// A name's position here is also its slot in m_summary, both when reading and in GetSummary:
// "Author" is entry 4 in both. The array in the header has eight slots, so a name added here needs
// a slot there.
const QStringView kSummaryNames[] = {u"Name",   u"Company",  u"Manager", u"Subject",
                                     u"Author", u"Keywords", u"Title",   u"Comments"};

struct SPlanVersion
{
    const char* type;
    const char* name;
};

// Every version of Microsoft Project the link serves.
const SPlanVersion kPlanVersions[] = {
    {"4.0", "Microsoft Project 4"},     {"4.1", "Microsoft Project 4.1 (Project 95)"},
    {"8.0", "Microsoft Project 98"},    {"9.0", "Microsoft Project 2000"},
    {"10.0", "Microsoft Project 2002"}, {"11.0", "Microsoft Project 2003"},
    {"12.0", "Microsoft Project 2007"},
};

} // namespace

bool CProjectFileInfo::ReadFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return Read([this, &path](CXmlReader& reader) { return reader.ParseFile(path, *this); });
}

bool CProjectFileInfo::ReadBytes(QByteArrayView bytes, const QString& sourceName)
{
    return Read(
        [this, bytes, &sourceName](CXmlReader& reader) { return reader.Parse(bytes, *this, sourceName); });
}

// Succeeds only if the parse does and the root was closed in one of the three known kinds.
// Well-formed XML with another root ends in Other and gives false. On failure the state goes back
// to Start, which is enough to make Describe return an empty text.
bool CProjectFileInfo::Read(const std::function<bool(CXmlReader&)>& parse)
{
    *this = CProjectFileInfo();
    CXmlReader reader;
    const bool parsed = parse(reader);
    if (parsed && (m_state == Chart || m_state == PageLayout || m_state == ViewFile))
        return true;
    m_state = Start; // nothing half-read is described
    return false;
}

// An element not expected in the present state changes nothing, so unknown elements are passed
// over together with their content.
void CProjectFileInfo::OnStartElement(CXmlReader& reader, QStringView name)
{
    switch (m_state) {
    case Start:
        if (name == u"project") {
            m_state = InChart;
        } else if (name == u"pageLayout" || name == u"vok_view") {
            reader.GetStringAttribute(u"id", m_id);
            reader.GetStringAttribute(u"description", m_description);
            m_state = name == u"pageLayout" ? InPageLayout : InViewFile;
        } else {
            // No branch leads out of Other, so a "project" element deeper in such a file is not
            // mistaken for a chart.
            m_state = Other; // a root of another kind of file
        }
        break;
    // Entering InViews shuts out the content of "views": a "proj" or "DataSource" in there is
    // ignored until the closing tag brings InChart back.
    case InChart:
        if (name == u"proj")
            m_state = InProject;
        else if (name == u"views")
            m_state = InViews;
        break;
    case InProject:
        if (name == u"DataSource") {
            reader.GetStringAttribute(u"path", m_dataSourcePath);
            reader.GetStringAttribute(u"type", m_dataSourceType);
            reader.GetBoolAttribute(u"showOnlyVisible", m_showOnlyVisible);
            reader.GetBoolAttribute(u"AutoRefresh", m_autoRefresh);
        } else if (name == u"summary") {
            for (std::size_t i = 0; i < std::size(kSummaryNames); ++i)
                reader.GetStringAttribute(kSummaryNames[i], m_summary[i]);
        }
        break;
    default:
        break;
    }
}

// The name is checked together with the state, so closing an inner element does not end a section.
// A chart goes InChart, InProject at "proj", InChart again at its end, then Chart when "project"
// closes.
void CProjectFileInfo::OnEndElement(CXmlReader&, QStringView name)
{
    if (m_state == InChart && name == u"project")
        m_state = Chart;
    else if (m_state == InPageLayout && name == u"pageLayout")
        m_state = PageLayout;
    else if (m_state == InViewFile && name == u"vok_view")
        m_state = ViewFile;
    else if ((m_state == InProject && name == u"proj") || (m_state == InViews && name == u"views"))
        m_state = InChart;
}

QString CProjectFileInfo::GetSummary(QStringView name) const
{
    for (std::size_t i = 0; i < std::size(kSummaryNames); ++i)
        if (kSummaryNames[i] == name)
            return m_summary[i];
    return {};
}

QString CProjectFileInfo::VersionName(const QString& type)
{
    for (const SPlanVersion& version : kPlanVersions)
        if (type == QLatin1String(version.type))
            return QString::fromLatin1(version.name);
    return {};
}

// An empty text does not prove that reading failed: a chart without a data source path and a
// layout or view without an id give one too.
QString CProjectFileInfo::Describe() const
{
    switch (m_state) {
    case Chart: {
        if (m_dataSourcePath.isEmpty())
            return {};
        QString text = QStringLiteral("Links to: ") + m_dataSourcePath;
        if (!m_dataSourceType.isEmpty())
            text += QStringLiteral("\r\nUsing ") + VersionName(m_dataSourceType);
        return text;
    }
    case PageLayout:
    case ViewFile:
        if (m_id.isEmpty())
            return {};
        return (m_state == PageLayout ? QStringLiteral("Page Layout Name: ")
                                      : QStringLiteral("View Name: ")) +
               m_id + QStringLiteral("\r\n") + m_description;
    default:
        return {};
    }
}
