#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/PackedDuration.h"
#include "model/project/PlanLinkTexts.h"
#include "model/project/ProjectLocale.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <span>

// Rows by (key base, "ID"), built once for a bulk parse of "Predecessors" or
// "Successors" texts so that each entry is found without walking the rows.
class CTaskIdIndex
{
public:
    explicit CTaskIdIndex(const CProjectData& project)
    {
        for (int i = 0; i < project.GetTaskCount(); ++i) {
            const quint64 key = Key(project.GetTaskUID(i).KeyBase(), project.GetTaskID(i));
            if (!m_rows.contains(key))
                m_rows.insert(key, i);
        }
    }
    int Find(std::uint32_t keyBase, int id) const { return m_rows.value(Key(keyBase, id), -1); }

private:
    static quint64 Key(std::uint32_t keyBase, int id)
    {
        return (quint64(keyBase) << 32) | static_cast<quint32>(id);
    }
    QHash<quint64, int> m_rows;
};

namespace {

// The most decimal digits of a task's id (of any 32-bit number).
constexpr int kIdDigits = 10;

// Whether the entry for the link in a text of the current task is the other
// task's unique id alone: a task of the same project, a finish-to-start link
// without lag.
bool IsUniqueIdAlone(const CTaskLink& link, CTaskKey other, CTaskKey current)
{
    return other.SameProject(current) &&
           (link.type < 0 || link.type > 3 || link.type == LinkType::FinishToStart) &&
           !CPackedDuration::FromPacked(link.lag).HasAmount();
}

// Writes the decimal digits of the number to end's left; where they begin.
template <class Char> Char* DigitsBefore(std::uint32_t number, Char* end)
{
    Char* p = end;
    for (std::uint32_t id = number; p == end || id != 0; id /= 10)
        *--p = static_cast<Char>('0' + id % 10);
    return p;
}

} // namespace

struct CProjectData::SLinkEntry
{
    QString path;
    int number = 0;
    int type = LinkType::FinishToStart;
    int lag = 0;
};

namespace {

// The entries of a dependency text: pieces between separators, blank pieces
// left out. They are views of the text, which must outlive them.
// The entries between separators that hold more than blanks. Most texts
// hold a few: they are kept in place, without a list made for each text.
QVarLengthArray<QStringView, 8> SplitEntries(const QString& text, QChar separator)
{
    QVarLengthArray<QStringView, 8> entries;
    const QStringView whole(text);
    for (qsizetype from = 0;;) {
        const qsizetype end = whole.indexOf(separator, from);
        const QStringView piece = whole.mid(from, end < 0 ? -1 : end - from);
        if (!piece.trimmed().isEmpty())
            entries.append(piece);
        if (end < 0)
            return entries;
        from = end + 1;
    }
}

bool ParseEntry(const CNumberFormat& format, QStringView text, CProjectData::SLinkEntry& entry)
{
    return format.ParsePredecessorText(text, entry.path, entry.number, entry.type, entry.lag);
}

bool IsTaskIdNumber(int number)
{
    return number >= 1 && static_cast<std::uint32_t>(number) <= CTaskKey::kIdMask;
}

// Fields whose entries name the predecessor of the task.
bool ListsPredecessors(int field)
{
    return field == FieldId::Predecessors || field == FieldId::UniqueIdPredecessors ||
           field == FieldId::VokPredecessors;
}

bool IsLinkTextField(int field)
{
    return field == FieldId::Predecessors || field == FieldId::Successors ||
           field == FieldId::UniqueIdPredecessors || field == FieldId::UniqueIdSuccessors;
}

// The format of entries in a dependency text: lags without digit grouping,
// whose separator is often the list separator that joins the entries
// ("3FS+4,343d" would read back as two entries).
CNumberFormat EntryFormat(const CNumberFormat& format)
{
    CNumberFormat entryFormat(format);
    entryFormat.SetSeparators(format.DecimalSeparator(), QString());
    return entryFormat;
}

bool EndsCutShort(const QString& text)
{
    return text.endsWith(QStringLiteral(".."));
}

} // namespace

CTaskKey CProjectData::ResolveTaskRef(const QString& path, int number, int i) const
{
    if (!IsTaskIdNumber(number))
        return CTaskKey::None();
    if (path.isEmpty())
        return GetTask(i) ? GetTaskUID(i).WithId(static_cast<std::uint32_t>(number)) : CTaskKey::None();
    const CSubproject* record = GetSubproject(FindSubprojectByPath(path));
    return record ? CTaskKey::FromParts(record->KeyBase(), static_cast<std::uint32_t>(number))
                  : CTaskKey::None();
}

QString CProjectData::FormatTaskRef(CTaskKey key, int type, int lag) const
{
    if (key.IsNone())
        return {};
    const CSubproject* record = GetSubprojectCount() >= 2 ? GetSubproject(FindSubprojectOfKey(key)) : nullptr;
    return EntryFormat(m_numberFormat)
        .FormatPredecessorEntry(record ? record->Path() : QString(), QString::number(key.Id()), type, lag,
                                false);
}

bool CProjectData::RefKeyBase(const QString& project, CTaskKey currentKey, std::uint32_t& keyBase) const
{
    if (project.isEmpty()) {
        keyBase = currentKey.KeyBase();
        return !currentKey.IsNone();
    }
    int record = FindSubprojectByPath(project);
    if (record < 0)
        record = FindSubprojectByName(project);
    if (record < 0)
        return false;
    keyBase = GetSubproject(record)->KeyBase();
    return true;
}

int CProjectData::FindTaskIndexByRefUID(const QString& project, int number, CTaskKey currentKey) const
{
    std::uint32_t keyBase = 0;
    if (!IsTaskIdNumber(number) || !RefKeyBase(project, currentKey, keyBase))
        return -1;
    return FindTaskIndex(CTaskKey::FromParts(keyBase, static_cast<std::uint32_t>(number)));
}

int CProjectData::FindTaskIndexByRefID(const QString& project, int id, CTaskKey currentKey) const
{
    std::uint32_t keyBase = 0;
    if (!RefKeyBase(project, currentKey, keyBase))
        return -1;
    for (int i = 0; i < GetTaskCount(); ++i)
        if (GetTaskID(i) == id && GetTaskUID(i).KeyBase() == keyBase)
            return i;
    return -1;
}

bool CProjectData::SetPredecessorsFromText(int row, const QString& text)
{
    return AddLinksFromText(row, text, true, m_numberFormat, m_listSeparator);
}

bool CProjectData::SetSuccessorsFromText(int row, const QString& text)
{
    return AddLinksFromText(row, text, false, m_numberFormat, m_listSeparator);
}

bool CProjectData::SetPredecessorsFromText(int row, const QString& text, const CNumberFormat& format,
                                           QChar separator)
{
    return AddLinksFromText(row, text, true, format, separator);
}

bool CProjectData::SetSuccessorsFromText(int row, const QString& text, const CNumberFormat& format,
                                         QChar separator)
{
    return AddLinksFromText(row, text, false, format, separator);
}

bool CProjectData::AddLinksFromText(int row, const QString& text, bool predecessors,
                                    const CNumberFormat& format, QChar separator)
{
    const CTaskKey current = GetTaskUID(row);
    bool result = GetTask(row) != nullptr;
    for (const QStringView piece : SplitEntries(text, separator)) {
        SLinkEntry entry;
        const CTaskKey other = ParseEntry(format, piece, entry)
                                   ? ResolveTaskRef(entry.path, entry.number, row)
                                   : CTaskKey::None();
        if (!other.IsReferable() || !current.IsReferable() || other == current ||
            LinkExistsBetween(other, current, m_links)) {
            result = false;
            continue;
        }
        if (predecessors)
            AddLink(other, current, entry.type, entry.lag);
        else
            AddLink(current, other, entry.type, entry.lag);
    }
    return result;
}

bool CProjectData::ParseLinkField(int field, const QString& text, int i, CLinkTable& target,
                                  bool skipReverseCheck, QChar separator) const
{
    return ParseLinkFieldWith(field, text, i, target, skipReverseCheck, separator, nullptr, m_numberFormat);
}

bool CProjectData::ParseLinkField(int field, const QString& text, int i, CLinkTable& target,
                                  bool skipReverseCheck, QChar separator, const CNumberFormat& format,
                                  std::vector<SLinkEntryFault>* faults) const
{
    return ParseLinkFieldWith(field, text, i, target, skipReverseCheck, separator, nullptr, format, faults);
}

bool CProjectData::ParseLinkFieldWith(int field, const QString& text, int i, CLinkTable& target,
                                      bool skipReverseCheck, QChar separator, const CTaskIdIndex* ids,
                                      const CNumberFormat& format, std::vector<SLinkEntryFault>* faults,
                                      bool keepOutside) const
{
    if (!IsLinkTextField(field))
        return false;
    bool result = true;
    for (const QStringView piece : SplitEntries(text, separator))
        if (!AddLinkOfEntry(field, piece, i, target, skipReverseCheck, ids, format, faults, keepOutside))
            result = false;
    return result;
}

void CProjectData::ReadPredecessorIds(int row, std::span<const std::uint32_t> ids,
                                      const CNumberFormat& format, std::vector<SLinkEntryFault>& faults)
{
    // Each id is the entry its digits read as: a finish-to-start link
    // without lag. The digits are made only for a warning to quote.
    SLinkEntry entry;
    entry.lag = format.RoundToShownDigits(CPackedDuration(0, DurationUnit::Days).Packed());
    for (const std::uint32_t id : ids) {
        entry.number = static_cast<int>(id);
        const std::optional<LinkEntryFault> fault =
            AddLinkOfEntry(FieldId::UniqueIdPredecessors, entry, row, m_links, false, nullptr, false);
        if (fault) {
            char16_t digits[kIdDigits];
            char16_t* const end = digits + kIdDigits;
            faults.push_back({QStringView(DigitsBefore(id, end), end).toString(), *fault});
        }
    }
}

bool CProjectData::AddLinkOfEntry(int field, QStringView piece, int i, CLinkTable& target,
                                  bool skipReverseCheck, const CTaskIdIndex* ids, const CNumberFormat& format,
                                  std::vector<SLinkEntryFault>* faults, bool keepOutside) const
{
    SLinkEntry entry;
    std::optional<LinkEntryFault> fault = LinkEntryFault::Unreadable;
    if (ParseEntry(format, piece, entry))
        fault = AddLinkOfEntry(field, entry, i, target, skipReverseCheck, ids, keepOutside);
    if (!fault)
        return true;
    if (faults)
        faults->push_back({piece.trimmed().toString(), *fault});
    return false;
}

std::optional<CProjectData::LinkEntryFault>
CProjectData::AddLinkOfEntry(int field, const SLinkEntry& entry, int i, CLinkTable& target,
                             bool skipReverseCheck, const CTaskIdIndex* ids, bool keepOutside) const
{
    const bool byUniqueId = field == FieldId::UniqueIdPredecessors || field == FieldId::UniqueIdSuccessors;
    const CTaskKey current = GetTaskUID(i);
    int other = -1;
    if (byUniqueId)
        other = FindTaskIndexByRefUID(entry.path, entry.number, current);
    else if (ids && entry.path.isEmpty())
        other = ids->Find(current.KeyBase(), entry.number);
    else
        other = FindTaskIndexByRefID(entry.path, entry.number, current);
    // Row 0, the project's top task, never takes part; nor does a key
    // that texts cannot name.
    if (other == 0 || i < 1)
        return LinkEntryFault::TopTask;
    std::uint32_t outsideBase = 0;
    if (other < 0 && keepOutside && byUniqueId && IsTaskIdNumber(entry.number) &&
        RefKeyBase(entry.path, current, outsideBase)) {
        const CTaskKey outside = CTaskKey::FromParts(outsideBase, static_cast<std::uint32_t>(entry.number));
        if (outside.IsReferable() && current.IsReferable() && outside != CTaskKey(0) && outside != current) {
            const CTaskKey predecessor = ListsPredecessors(field) ? outside : current;
            const CTaskKey successor = ListsPredecessors(field) ? current : outside;
            if (!target.HasLinkFromTo(predecessor, successor))
                target.Add(
                    CTaskLink{predecessor, successor, static_cast<std::int16_t>(entry.type), entry.lag});
            return std::nullopt;
        }
    }
    if (other < 0 || !GetTaskUID(other).IsReferable() || !current.IsReferable())
        return LinkEntryFault::NoTask;
    if (other == i)
        return LinkEntryFault::SameTask;
    const CTaskKey otherKey = GetTaskUID(other);
    const CTaskKey predecessor = ListsPredecessors(field) ? otherKey : current;
    const CTaskKey successor = ListsPredecessors(field) ? current : otherKey;
    // Both ends' texts name the same link: it is made once.
    if (target.HasLinkFromTo(predecessor, successor)) {
        if (skipReverseCheck)
            return std::nullopt;
        return LinkEntryFault::Linked;
    }
    // The way round was just asked; a link the other way is a loop of two.
    if (!skipReverseCheck && target.HasLinkFromTo(successor, predecessor))
        return LinkEntryFault::Linked;
    target.Add(CTaskLink{predecessor, successor, static_cast<std::int16_t>(entry.type), entry.lag});
    return std::nullopt;
}

bool CProjectData::AddLinksFromIdList(const QString& text, int successorRow, const std::vector<int>& ids,
                                      int firstRow)
{
    if (!GetTask(successorRow))
        return false;
    const CTaskKey successor = GetTaskUID(successorRow);
    bool result = true;
    for (const QStringView piece : SplitEntries(text, m_listSeparator)) {
        SLinkEntry entry;
        const auto it = ParseEntry(m_numberFormat, piece, entry)
                            ? std::find(ids.begin(), ids.end(), entry.number)
                            : ids.end();
        const int row = it == ids.end() ? -1 : firstRow + static_cast<int>(it - ids.begin());
        if (!GetTask(row) || row == successorRow || LinkExistsBetween(GetTaskUID(row), successor, m_links)) {
            result = false;
            continue;
        }
        AddLink(GetTaskUID(row), successor, entry.type, entry.lag);
    }
    return result;
}

bool CProjectData::HasExternalTaskRef(const QString& text) const
{
    for (const QStringView piece : SplitEntries(text, m_listSeparator)) {
        SLinkEntry entry;
        if (ParseEntry(m_numberFormat, piece, entry) && !entry.path.isEmpty())
            return true;
    }
    return false;
}

QString CProjectData::OtherEndText(int field, CTaskKey other, const QHash<CTaskKey, int>* numberMap) const
{
    // The unique-id forms need neither the row nor the external task: a
    // saved chart writes them for every link.
    if (field == FieldId::UniqueIdPredecessors || field == FieldId::UniqueIdSuccessors) {
        if (numberMap && numberMap->contains(other))
            return QString::number(numberMap->value(other));
        return QString::number(other.Id());
    }
    const int row = FindTaskIndex(other);
    const SExternalTask* external = m_externalTasks.Find(other);
    switch (field) {
    case FieldId::Predecessors:
    case FieldId::Successors:
        if (numberMap && numberMap->contains(other))
            return QString::number(numberMap->value(other));
        if (row >= 0)
            return QString::number(GetTaskID(row));
        return external != nullptr ? QString::number(external->id) : QString();
    default: { // the VOK forms
        if (row < 0)
            return external != nullptr ? external->vokText : QString();
        // A task without a code has no entry (an empty text writes none).
        return GetTask(row)->GetText(FieldId::Vok);
    }
    }
}

qsizetype CProjectData::PlainUniqueIdPredecessors(int i, char* out, qsizetype room) const
{
    const char16_t separator = m_listSeparator.unicode();
    if (!GetTask(i) || separator >= 0x80)
        return -1;
    const CTaskKey current = GetTaskUID(i);
    const bool keepOutside = IsLinked() && !m_externalTaskFlag;
    qsizetype length = 0;
    for (const int index : m_links.IndicesToSuccessor(current)) {
        const CTaskLink& link = m_links.At(index);
        if (!IsInChart(link.predecessor) && !keepOutside)
            continue;
        if (!IsUniqueIdAlone(link, link.predecessor, current))
            return -1;
        char digits[kIdDigits];
        char* const end = digits + kIdDigits;
        const char* const p = DigitsBefore(link.predecessor.Id(), end);
        const qsizetype count = end - p;
        if (length + 1 + count > room)
            return -1;
        if (length > 0)
            out[length++] = static_cast<char>(separator);
        std::copy_n(p, count, out + length);
        length += count;
    }
    return length;
}

QString CProjectData::FormatDependencyFieldAt(int i, int field, const CNumberFormat& format, bool preferPath,
                                              const QSet<CTaskKey>* keyFilter,
                                              const QHash<CTaskKey, int>* numberMap) const
{
    const bool listsPredecessors = ListsPredecessors(field);
    if (!GetTask(i) ||
        (!IsLinkTextField(field) && field != FieldId::VokPredecessors && field != FieldId::VokSuccessors))
        return {};
    const CTaskKey current = GetTaskUID(i);
    const bool keepOutside = IsLinked() && !m_externalTaskFlag;
    // Made only for a lag that the user's format shows grouped: a sheet asks
    // for the texts of every row, and most lags are short or none.
    std::optional<CNumberFormat> entryFormat;
    const QString& grouping = format.ThousandSeparator();
    QString text; // the entries joined by the list separator
    bool first = true;
    const std::span<const int> indices =
        listsPredecessors ? m_links.IndicesToSuccessor(current) : m_links.IndicesFromPredecessor(current);
    for (int index : indices) {
        const CTaskLink& link = m_links.At(index);
        const CTaskKey other = listsPredecessors ? link.predecessor : link.successor;
        if ((keyFilter && !keyFilter->contains(other)) || (!IsInChart(other) && !keepOutside))
            continue;
        if (!numberMap && (field == FieldId::UniqueIdPredecessors || field == FieldId::UniqueIdSuccessors) &&
            IsUniqueIdAlone(link, other, current)) {
            // The entry is the unique id alone (a saved chart writes one for
            // every link): its digits go straight into the text.
            char16_t digits[kIdDigits];
            char16_t* const end = digits + kIdDigits;
            char16_t* const p = DigitsBefore(other.Id(), end);
            if (!first)
                text += m_listSeparator;
            text += QStringView(p, end - p);
            first = false;
            continue;
        }
        const QString number = OtherEndText(field, other, numberMap);
        if (number.isEmpty())
            continue;
        QString prefix;
        if (!other.SameProject(current))
            if (const CSubproject* record = GetSubproject(FindSubprojectOfKey(other)))
                prefix = preferPath ? record->Path() : record->Name();
        QString entry = format.FormatPredecessorEntry(prefix, number, link.type, link.lag, false);
        if (!grouping.isEmpty() && CPackedDuration::FromPacked(link.lag).HasAmount() &&
            entry.contains(grouping)) {
            if (!entryFormat)
                entryFormat.emplace(EntryFormat(format));
            entry = entryFormat->FormatPredecessorEntry(prefix, number, link.type, link.lag, false);
        }
        if (!first)
            text += m_listSeparator;
        text += entry;
        first = false;
    }
    return text;
}

QString CProjectData::ImportedLinkText(int field, int i, const ImportedLineText& lineText,
                                       CPlanLinkTexts* plan, int& parseField)
{
    parseField = field;
    const CTaskFieldValues& task = *GetTask(i);
    QString text = field == FieldId::UniqueIdPredecessors ? task.GetPredecessorText()
                   : field == FieldId::UniqueIdSuccessors ? task.GetSuccessorText()
                                                          : QString();
    if (text.isEmpty() && lineText)
        text = lineText(i, field);
    if (plan && EndsCutShort(text)) {
        // The source cut the text short: the plan gives the whole list, by
        // unique ids.
        QString predecessors, successors;
        if (plan->GetProjectTaskLinkTexts(GetTaskUID(i), predecessors, successors)) {
            const bool wantPredecessors = ListsPredecessors(field);
            text = wantPredecessors ? predecessors : successors;
            parseField = wantPredecessors ? FieldId::UniqueIdPredecessors : FieldId::UniqueIdSuccessors;
        }
    }
    return text;
}

int CProjectData::BuildLinksFromFields(const std::vector<int>& columns, const ImportedLineText& lineText,
                                       CPlanLinkTexts* plan, const CNumberFormat* format,
                                       std::vector<SImportedLinkFault>* faults)
{
    const auto hasColumn = [&columns](int field) {
        return std::find(columns.begin(), columns.end(), field) != columns.end();
    };
    const CNumberFormat& textFormat = format ? *format : m_numberFormat;
    const bool externalMet = BuildSubprojects(hasColumn(FieldId::Project) && hasColumn(FieldId::Subproject));
    ApplySubprojectOutlineOffsets(plan && plan->Version() >= PlanVersion::Project2000);
    int field = -1;
    for (int candidate : {FieldId::UniqueIdPredecessors, FieldId::UniqueIdSuccessors, FieldId::Predecessors,
                          FieldId::Successors})
        if (field < 0 && hasColumn(candidate))
            field = candidate;
    if (field < 0)
        return GetLinkCount();
    const CTaskIdIndex ids(*this);
    // While the views show dependency fields, a plan's fetch that brought
    // part of the plan keeps the links to the tasks it left out: the plan
    // describes their ends.
    const bool keepOutside = plan != nullptr && IsLinked() && m_planLink.dependencyFields;
    std::vector<SLinkEntryFault> rowFaults;
    const auto parseColumn = [&](int column) {
        for (int i = 0; i < GetTaskCount(); ++i) {
            int parseField = column;
            const QString text = ImportedLinkText(column, i, lineText, plan, parseField);
            if (text.isEmpty())
                continue;
            rowFaults.clear();
            ParseLinkFieldWith(parseField, text, i, m_links, true, m_listSeparator, &ids, textFormat,
                               faults != nullptr ? &rowFaults : nullptr, keepOutside);
            for (const SLinkEntryFault& fault : rowFaults)
                faults->push_back({i, parseField, fault});
        }
    };
    parseColumn(field);
    if (field == FieldId::UniqueIdPredecessors && externalMet)
        parseColumn(FieldId::UniqueIdSuccessors);
    return GetLinkCount();
}

FieldEditResult CProjectData::CompareDependencyText(int row, int field, const QString& text,
                                                    QString& present) const
{
    if (!IsLinkTextField(field) || !GetTask(row))
        return FieldEditResult::Refused;
    present = FormatDependencyFieldAt(row, field, m_numberFormat, true);
    return present.compare(text, Qt::CaseInsensitive) == 0 ? FieldEditResult::Equal : FieldEditResult::Stored;
}

bool CProjectData::IsPlanOwnedLinkText(int row, int field) const
{
    return IsLinked() && GetTask(row) != nullptr && GetTaskUID(row) != CTaskKey(0) &&
           GetFieldTable().GetFieldType(field) == FieldKind::Links;
}

FieldEditResult CProjectData::SetDependencyFieldFromText(int row, int field, const QString& text, bool apply)
{
    QString present;
    if (const FieldEditResult compared = CompareDependencyText(row, field, text, present);
        compared != FieldEditResult::Stored)
        return compared;
    const CTaskKey current = GetTaskUID(row);
    // The plan owns the links; they come back with the next fetch. A new
    // task's texts the plan has already.
    if (IsLinked() && current != CTaskKey(0) && apply)
        return m_modelOnlyEdit ? FieldEditResult::Stored : FieldEditResult::Refused;
    const std::vector<CTaskLink> before = m_links.Links();
    const bool listsPredecessors = ListsPredecessors(field);
    m_links.RemoveIf([&](const CTaskLink& link) {
        const CTaskKey own = listsPredecessors ? link.successor : link.predecessor;
        const CTaskKey other = listsPredecessors ? link.predecessor : link.successor;
        return own == current && IsInChart(other);
    });
    const int kept = m_links.Count();
    bool valid = ParseLinkField(field, text, row, m_links, false, m_listSeparator);
    // Only a loop through a link of this text refuses it: one that the
    // links already held elsewhere (from a file or a paste) is not this
    // edit's doing. A link the text adds between the task and a summary
    // above it loops through the outline (a summary's dates are its
    // tasks'): a text offered for trial is refused for it. Applied, the
    // text is taken as it comes: Undo and Redo bring back links that stood
    // before (a task indented below its own predecessor keeps that link).
    for (int index = kept; valid && index < m_links.Count(); ++index) {
        const CTaskLink& link = m_links.At(index);
        valid = !WouldCloseLoop(link.predecessor, link.successor) &&
                (apply || !JoinsTaskAndItsSummary(link.predecessor, link.successor) ||
                 std::any_of(before.begin(), before.end(), [&link](const CTaskLink& old) {
                     return old.predecessor == link.predecessor && old.successor == link.successor;
                 }));
    }
    if (valid && apply) {
        CountNetworkTasks();
        return FieldEditResult::Stored;
    }
    // A bad entry, a loop or a trial: the links stand exactly as before.
    m_links.Assign(before);
    return valid ? FieldEditResult::Stored : FieldEditResult::Refused;
}
