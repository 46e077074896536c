#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class CDataExchange;
class CNumberFormat;
class CXmlReader;
class CXmlWriter;

// The character that joins the entries of a stored assignment text. It is a
// control character no name or units text holds; files carry the project's
// list separator in its place (control characters cannot stand in XML).
QChar AssignmentSeparator();

// The resources of one project, and the conversion of task assignments
// between the texts users read and type and the form tasks store.
//
// Tasks do not store names: "Ann[50%], Bob" is stored as "3[50%]\a7" (the
// unique ids of Ann and Bob, Ann's units, joined by AssignmentSeparator()),
// so renaming a resource renames it in every task. Each resource has an ID
// (its position number, shown to users and renumbered when one is removed)
// and a unique id (never reused while it exists; stored texts refer to it).
//
// Displays drop unique ids the table does not hold; typed texts naming a
// resource the table does not hold, or with units that are no percentage,
// are refused unless new resources may be added.
class CResourceTable
{
public:
    struct SResource
    {
        int id = 0;
        int uid = 0;
        QString name;
        QString initials;
        QString group;

        friend bool operator==(const SResource&, const SResource&) = default;
    };

    // Display modes of FormatAssignmentText; NamesWithoutUnits leaves the
    // units out (Microsoft Project before 98 reads names alone).
    enum Mode { Names = 0, Initials = 1, Groups = 2, NamesWithoutUnits = 3 };

    // Empty; units copied as typed; the display separator is the user's list separator.
    CResourceTable();
    CResourceTable(const CResourceTable&) = default;
    CResourceTable& operator=(const CResourceTable&) = default;
    virtual ~CResourceTable();

    int GetCount() const { return static_cast<int>(m_resources.size()); }
    // The resource at an index 0 to GetCount() - 1.
    const SResource& At(int index) const { return m_resources[static_cast<size_t>(index)]; }
    const std::vector<SResource>& Resources() const { return m_resources; }

    // Id 0 takes the lowest ID not taken (from 1), uid 0 the lowest unique id
    // not taken. A resource with that unique id takes the other values;
    // otherwise one is appended. Its index.
    int Add(int id, int uid, const QString& name, const QString& initials, const QString& group);
    // Removes the resource with the unique id; the IDs above its ID move down
    // by one. False when there is none.
    bool RemoveAt(int uid);
    void RemoveAll();
    // Indexes; -1 when none.
    int FindByID(int id) const;
    int FindByUID(int uid) const;
    // The lowest value from 1 that no resource has.
    int NextFreeID() const;
    int NextFreeUID() const;
    // -1 when the table is empty.
    int GetMaxID() const;
    // The names in ID order, blanks and repeats left out.
    QStringList GetResourceNames() const;

    // Set (as after construction): units are shown as stored; clear: read
    // as a number and shown as a percentage.
    bool GetRawUnits() const { return m_rawUnits; }
    void SetRawUnits(bool raw) { m_rawUnits = raw; }
    // The separator of display texts; RemoveAll reads the user's list
    // separator again.
    QChar GetDisplaySeparator() const { return m_displaySeparator; }
    void SetDisplaySeparator(QChar separator) { m_displaySeparator = separator; }

    // The names (with their units in brackets), initials or groups (each
    // group once) of a stored text, joined by the display separator.
    QString FormatAssignmentText(const QString& stored, const CNumberFormat& format, int mode) const;
    // The stored text of a typed list of names with optional units ("Ann[50%],
    // Bob"). A name the table lacks fails unless addNew, which adds it with
    // initials made from the name; units must be a percentage. A resource
    // named twice is stored once. On failure nothing changes.
    bool FormatResourceAssignments(const QString& names, QString& result, const CNumberFormat& format,
                                   QChar separator, bool addNew);
    // The same for a list of initials; the units of each resource are those
    // of the previous stored text, and new resources get no name.
    bool ConvertAssignmentText(const QString& initials, QString& result, const QString& previous,
                               QChar separator, bool addNew);
    // The same for an imported table's names, taking the initials of new
    // resources from the parallel list of initials where it has them.
    bool ParseAssignmentText(const QString& names, const QString& initials, QString& result,
                             const CNumberFormat& format, QChar separator, bool addNew);

    // The <resources> element; nothing when the table is empty. Groups are
    // written when not empty, or always with writeEmptyGroups.
    void WriteXml(CXmlWriter& writer, bool writeEmptyGroups) const;
    // Reads <resource> (and accepts <resources>, its container); false for
    // any other element. Ids that cannot be used are replaced with a warning.
    bool ReadXmlElement(CXmlReader& reader, QStringView name);

private:
    struct SEntry;
    // Resolves typed entries to unique ids; nothing is added unless all resolve.
    bool StoreEntries(const std::vector<SEntry>& entries, QString& result, bool addNew);
    void RebuildIndex();

    std::vector<SResource> m_resources;
    QHash<int, int> m_indexOfUid;
    bool m_rawUnits = true;
    QChar m_displaySeparator;
};

// Loading shows the stored text's names; saving stores the typed names
// (at most 1024 characters) without adding resources, or shows "Invalid
// Resource Name" and fails the exchange with the stored text unchanged.
void DDX_ResourceList(CDataExchange& dx, int id, QString& stored, const CNumberFormat& format,
                      CResourceTable& table);
