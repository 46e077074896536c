// The <resources> element of the project element, and the dialog exchange
// of assignment texts.
#include "model/project/ResourceTable.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {

constexpr int kMaxTypedList = 1024;

} // namespace

void CResourceTable::WriteXml(CXmlWriter& writer, bool writeEmptyGroups) const
{
    if (m_resources.empty())
        return;
    writer.StartElement(u"resources");
    writer.CloseStartTag(false);
    for (const SResource& resource : m_resources) {
        writer.StartElement(u"resource");
        writer.WriteIntAttribute(u"id", resource.id);
        writer.WriteIntAttribute(u"uid", resource.uid);
        writer.WriteAttribute(u"name", resource.name);
        writer.WriteAttribute(u"initials", resource.initials);
        if (writeEmptyGroups || !resource.group.isEmpty())
            writer.WriteAttribute(u"group", resource.group);
        writer.CloseStartTag(true);
    }
    writer.EndElement(u"resources");
}

bool CResourceTable::ReadXmlElement(CXmlReader& reader, QStringView name)
{
    // The container holds no values of its own that are read here; true marks it as known.
    if (name == u"resources")
        return true;
    if (name != u"resource")
        return false;
    // Zero asks Add to choose the number, so both ids start from it.
    int id = 0;
    int uid = 0;
    QString resourceName, initials, group;
    reader.GetIntAttribute(u"id", id);
    reader.GetIntAttribute(u"uid", uid);
    reader.GetStringAttribute(u"name", resourceName);
    reader.GetStringAttribute(u"initials", initials);
    reader.GetStringAttribute(u"group", group);
    // Ids below 1 are taken as missing and numbered anew; an ID or unique id
    // given twice would make two resources one.
    if (id < 0 || (id > 0 && FindByID(id) >= 0)) {
        reader.Warning(QStringLiteral("<resource> \"%1\": the ID %2 cannot be used; it was given a new one")
                           .arg(resourceName)
                           .arg(id));
        // With 0, Add takes the lowest free ID: when 1 and 2 are held, a second resource with ID 2
        // becomes 3.
        id = 0;
    }
    // Add would otherwise put these values over the resource that already holds the unique id. The
    // earlier one keeps it, so a stored assignment "3" goes on meaning the first resource read
    // with unique id 3.
    if (uid < 0 || (uid > 0 && FindByUID(uid) >= 0)) {
        reader.Warning(QStringLiteral("<resource> \"%1\": the unique id %2 cannot be used; it was given a new one")
                           .arg(resourceName)
                           .arg(uid));
        uid = 0;
    }
    Add(id, uid, resourceName, initials, group);
    return true;
}

void DDX_ResourceList(CDataExchange& dx, int id, QString& stored, const CNumberFormat& format,
                      CResourceTable& table)
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate) {
        // Names mode shows the units in brackets, so they are there to be read back on saving.
        window->SetWindowText(table.FormatAssignmentText(stored, format, CResourceTable::Names));
        return;
    }
    // The typed text is converted into a local, so that a refused one leaves the stored text as it
    // was.
    QString result;
    // The separator is the one the list was shown with. With addNew false, "Ann, Cy" fails when
    // the table lacks Cy.
    if (!table.FormatResourceAssignments(ReadWindowText(*window, kMaxTypedList), result, format,
                                         table.GetDisplaySeparator(), false)) {
        dx.Fail(id, StringId::InvalidResourceName);
        return;
    }
    stored = result;
}
