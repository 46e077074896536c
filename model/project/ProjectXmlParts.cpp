// The smaller children of the project element: field and box-style
// titles, the data source, subprojects and the outline state.
#include "model/fields/FieldIds.h"
#include "model/project/ProjectXml.h"

#include "model/fields/BoxStyles.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectLocale.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <iterator>

namespace {

// Roll-up words by their mode's number; a date's earliest and latest are
// kept as sum and min.
constexpr QStringView kRollupWords[] = {u"none", u"sum", u"min", u"max", u"earliest", u"latest"};
// The words are indexed by a mode's number, so a mode added without a word has to stop the build.
static_assert(std::size(kRollupWords) == kRollupModeCount);

// A word after "max" reads as the mode that many places after "none".
constexpr int kWordsBeforeEarliest = RollupCode(RollupMode::LargestOrFirst);

// The word a roll-up is written as; its meaning survives a reading.
int RollupWordOf(int field, RollupMode mode)
{
    // For dates the sum and min numbers mean earliest and latest, and three is added to reach
    // those words: SumOrEarliest is 1 and gives 4, "earliest"; SmallestOrLatest is 2 and gives 5,
    // "latest". Other date modes keep their own number.
    if (FieldEntryOf(field).kind == FieldKind::Date)
        return mode == RollupMode::SumOrEarliest || mode == RollupMode::SmallestOrLatest
                   ? RollupCode(mode) + kWordsBeforeEarliest
                   : RollupCode(mode);
    // The smallest and the largest, under "min" and "max".
    if (mode == RollupMode::Smallest)
        return RollupCode(RollupMode::SmallestOrLatest);
    // The word "max" is read back as LargestOrFirst, so for such a field the word survives a save
    // and a load, not the exact mode.
    if (mode == RollupMode::Largest)
        return RollupCode(RollupMode::LargestOrFirst);
    return RollupCode(mode);
}

// Reads an int attribute; a present value that is not a number is reported.
bool ReadInt(CXmlReader& reader, QStringView element, QStringView name, int& value)
{
    // False covers both a missing and an unreadable attribute, and only the second is reported.
    // Callers therefore need a default of their own, or have to act on true alone.
    if (reader.GetIntAttribute(name, value))
        return true;
    if (reader.GetAttribute(name))
        reader.Warning(QStringLiteral("<%1>: %2 \"%3\" is not a number; it was left out")
                           .arg(element, name, reader.GetAttribute(name).value_or(QString())));
    return false;
}

// Whether a dependency entry with the path in front reads back with it.
bool CanNameTasksInLinks(const QString& path, QChar listSeparator, const CNumberFormat& format)
{
    // Dependency texts are split at the list separator, so with a comma the path "a,b.mpp" would
    // be cut in two. ReadSettings has already set the file's separator when subprojects are read.
    if (path.isEmpty() || path.contains(listSeparator))
        return false;
    QString readPath;
    int id = 0, type = 0, lag = 0;
    // A trial entry with task id 1 is formatted and parsed again. A path that comes back altered,
    // or not at all, would not lead a saved link to its record.
    return format.ParsePredecessorText(format.FormatPredecessorEntry(path, QStringLiteral("1"), 1, 0, false),
                                       readPath, id, type, lag) &&
           readPath == path;
}

} // namespace

void CProjectXml::WriteFields(const CProjectData& project, CXmlWriter& writer)
{
    const CProjectLocale& catalogue = GetFieldTable();
    // The list element is opened by the first field that has something to write, so a project
    // without titles and roll-ups gets no empty element.
    bool open = false;
    // ReadField searches the same range; a field outside it would be written but not found again.
    for (int field = FieldRange::FirstTask; field <= FieldRange::PageConnector; ++field) {
        const QString title = project.FieldTitles().GetTitle(field);
        // Only summable fields read a roll-up back.
        const RollupMode mode =
            catalogue.IsSummableField(field) ? project.GetFieldRollup(field) : RollupMode::None;
        // A title or a roll-up is enough to write the field, and each is written only if it is
        // present.
        if (title.isEmpty() && mode == RollupMode::None)
            continue;
        if (!open) {
            writer.StartElement(u"fields");
            writer.CloseStartTag(false);
            open = true;
        }
        writer.StartElement(u"field");
        writer.WriteAttribute(u"name", FieldNameOf(field));
        if (!title.isEmpty())
            writer.WriteAttribute(u"title", title);
        if (mode != RollupMode::None)
            writer.WriteEnumAttribute(u"calc", RollupWordOf(field, mode), kRollupWords);
        writer.CloseStartTag(true);
    }
    if (open)
        writer.EndElement(u"fields");
}

void CProjectXml::ReadField(CProjectData& project, CXmlReader& reader)
{
    QString name;
    reader.GetStringAttribute(u"name", name);
    // The name has to match in case too. A missing name attribute is looked up as an empty text
    // and ends in the same warning as an unknown one.
    const int field = FindFieldId(name, FieldRange::FirstTask, FieldRange::PageConnector, Qt::CaseSensitive);
    if (field < 0) {
        reader.Warning(QStringLiteral("<field>: there is no field \"%1\"; the element was left out").arg(name));
        return;
    }
    QString title;
    // An empty title sets nothing; the titles were cleared when the project element began, so the
    // field then has none.
    if (reader.GetStringAttribute(u"title", title) && !title.isEmpty())
        project.FieldTitles().SetTitle(field, title);
    int word = 0;
    if (GetFieldTable().IsSummableField(field) && reader.GetEnumAttribute(u"calc", word, kRollupWords)) {
        // Undoes the shift made by RollupWordOf: "earliest" is word 4 and becomes mode 1, "latest"
        // is 5 and becomes 2, while "max" at 3 stays as it is.
        if (word > kWordsBeforeEarliest)
            word -= kWordsBeforeEarliest;
        // The mode for none needs no call, because ClearFieldRollups ran before any field was
        // read.
        if (word != RollupCode(RollupMode::None))
            project.SetFieldRollup(field, static_cast<RollupMode>(word));
    }
}

void CProjectXml::WriteBorders(const CProjectData& project, CXmlWriter& writer)
{
    const CFieldTitles& titles = project.FieldTitles();
    if (titles.GetColumnTitleCount() == 0)
        return;
    bool open = false;
    for (int index = 0; index < BoxStyle::kCount; ++index) {
        const QString title = titles.GetColumnTitle(index);
        if (title.isEmpty())
            continue;
        // Opened by the first style with a title; styles without one leave no trace in the file.
        if (!open) {
            writer.StartElement(u"borders");
            writer.CloseStartTag(false);
            open = true;
        }
        writer.StartElement(u"border");
        writer.WriteAttribute(u"name", BoxStyle::Name(index));
        writer.WriteAttribute(u"title", title);
        writer.CloseStartTag(true);
    }
    if (open)
        writer.EndElement(u"borders");
}

void CProjectXml::ReadBorder(CProjectData& project, CXmlReader& reader)
{
    QString name, title;
    reader.GetStringAttribute(u"name", name);
    reader.GetStringAttribute(u"title", title);
    // A known style ends the search even when its title is empty, so the warning below is for
    // unknown names alone.
    for (int index = 0; index < BoxStyle::kCount; ++index) {
        if (BoxStyle::Name(index) == name) {
            if (!title.isEmpty())
                project.FieldTitles().SetColumnTitle(index, title);
            return;
        }
    }
    reader.Warning(QStringLiteral("<border>: there is no box style \"%1\"; the element was left out").arg(name));
}

void CProjectXml::WriteDataSource(const CProjectData& project, CXmlWriter& writer)
{
    if (project.GetLinkPath().isEmpty())
        return;
    writer.StartElement(u"DataSource");
    writer.WriteAttribute(u"path", project.GetLinkPath());
    // The type describes the live link, so a link that is not active is saved by its path only.
    if (project.IsLinkActive())
        writer.WriteAttribute(u"type", project.GetLinkVersionName());
    writer.CloseStartTag(true);
}

void CProjectXml::ReadDataSource(CProjectData& project, CXmlReader& reader)
{
    QString text;
    // Each value is set only if its attribute is present; a missing one leaves the project's as it
    // is.
    if (reader.GetStringAttribute(u"path", text))
        project.SetLinkPath(text);
    if (reader.GetStringAttribute(u"type", text))
        project.SetLinkVersionName(text);
}

void CProjectXml::WriteSubprojects(const CProjectData& project, CXmlWriter& writer)
{
    if (project.GetSubprojectCount() == 0)
        return;
    writer.StartElement(u"subprojects");
    writer.CloseStartTag(false);
    for (int index = 0; index < project.GetSubprojectCount(); ++index) {
        const CSubproject& record = *project.GetSubproject(index);
        writer.StartElement(u"subproject");
        writer.WriteAttribute(u"path", record.Path());
        writer.WriteAttribute(u"name", record.Name());
        // The base is written through CTaskKey so that it has the unsigned decimal form
        // ReadKeyAttribute expects, for example 4194304.
        writer.WriteAttribute(u"keyBase", KeyText(CTaskKey(record.KeyBase())));
        writer.WriteIntAttribute(u"outlineOffset", record.OutlineOffset());
        writer.CloseStartTag(true);
    }
    writer.EndElement(u"subprojects");
}

void CProjectXml::ReadSubproject(CProjectData& project, CXmlReader& reader)
{
    QString path, name;
    reader.GetStringAttribute(u"path", path);
    reader.GetStringAttribute(u"name", name);
    CTaskKey keyBase(0);
    // Only a key base that is present but unreadable drops the record here; a missing one goes on
    // to the checks below.
    if (!ReadKeyAttribute(reader, QLatin1StringView("keyBase"), keyBase) && reader.GetAttribute(u"keyBase")) {
        reader.Warning(QStringLiteral("<subproject> \"%1\": the key base is not a number; the record was left out")
                           .arg(path));
        return;
    }
    // A bad offset is reported by ReadInt but does not cost the record, since links depend on path
    // and key base alone.
    int offset = 0;
    ReadInt(reader, u"subproject", u"outlineOffset", offset);
    // Links name another project's tasks by its record's path ("b.mpp\7"):
    // a path that cannot stand in an entry, or a second record of a path or
    // key base, would tie those links to the wrong tasks.
    if (!CanNameTasksInLinks(path, project.GetListSeparator(), reader.GetNumberFormat())) {
        reader.Warning(QStringLiteral("<subproject>: the path \"%1\" cannot name tasks in links; the record was "
                                      "left out")
                           .arg(path));
        return;
    }
    // The first record of a path or key base wins. Either match alone is enough to refuse the
    // later one.
    if (project.FindSubprojectByPath(path) >= 0 || project.FindSubprojectOfKey(keyBase) >= 0) {
        reader.Warning(QStringLiteral("<subproject> \"%1\": a record of this path or key base was read already; "
                                      "this one was left out")
                           .arg(path));
        return;
    }
    project.AddSubproject(path, name, keyBase.Value(), offset);
}

void CProjectXml::WriteOutline(const CProjectData& project, CXmlWriter& writer)
{
    // The row in force goes before the pending one. Saving a linked chart whose rows have not all
    // arrived thus keeps the position for the next opening.
    const int current =
        project.GetCurrentRow() >= 0 ? project.GetCurrentRow() : project.GetPendingCurrentRow();
    const int focus = project.GetFocusIndex() >= 0 ? project.GetFocusIndex() : project.GetPendingFocusRow();
    const std::vector<CTaskKey>& collapsed = project.CollapsedKeys().Keys();
    const std::vector<CTaskKey>& hidden = project.HiddenKeys().Keys();
    if (current < 0 && focus < 0 && collapsed.empty() && hidden.empty())
        return;
    writer.StartElement(u"outline");
    if (current >= 0)
        writer.WriteIntAttribute(u"current", current);
    if (focus >= 0)
        writer.WriteIntAttribute(u"focus", focus);
    // Without keys the element has attributes only and closes itself, so the end tag at the bottom
    // belongs to the other case.
    if (collapsed.empty() && hidden.empty()) {
        writer.CloseStartTag(true);
        return;
    }
    writer.CloseStartTag(false);
    // The pairs decay the names to plain pointers. Names of different length thus give the same
    // pair type, which the braced list needs.
    for (const auto& [name, keys] : {std::pair{u"collapse", &collapsed}, std::pair{u"hidden", &hidden}}) {
        for (CTaskKey key : *keys) {
            writer.StartElement(name);
            writer.WriteAttribute(u"uid", KeyText(key));
            writer.CloseStartTag(true);
        }
    }
    writer.EndElement(u"outline");
}

void CProjectXml::ReadOutline(CProjectData&, CXmlReader& reader, CProjectXmlReadState& state)
{
    // Positions are rows: they are checked once every task is read.
    int position = 0;
    // The state is set only on a true result. A missing or unreadable position stays empty, which
    // FinishTasks passes over without a second report.
    if (ReadInt(reader, u"outline", u"current", position))
        state.current = position;
    if (ReadInt(reader, u"outline", u"focus", position))
        state.focus = position;
}

void CProjectXml::ReadOutlineKey(CProjectData& project, CXmlReader& reader, QStringView name)
{
    CTaskKey key;
    // A missing uid is reported as well, with an empty text in the message.
    if (!ReadKeyAttribute(reader, QLatin1StringView("uid"), key)) {
        reader.Warning(QStringLiteral("<%1>: \"%2\" is no task key; the element was left out")
                           .arg(name, reader.GetAttribute(u"uid").value_or(QString())));
        return;
    }
    // Keys of tasks a linked plan has still to send are kept too.
    (name == u"collapse" ? project.CollapsedKeys() : project.HiddenKeys()).Append(key);
}
