// Assignment texts: the stored form of a task's resources and the texts
// users read and type.
#include "model/format/NumberFormat.h"
#include "model/format/TextUtil.h"
#include "model/project/ResourceNameList.h"
#include "model/project/ResourceTable.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>

// One typed entry: the name or initials that find the resource, its units
// in stored form (empty for none), and the initials a new resource takes.
struct CResourceTable::SEntry
{
    QString key;
    QString units;
    QString newInitials;
    // Chooses which column StoreEntries searches for the key, and whether a resource it has to add
    // takes the key as its initials or as its name.
    bool byInitials = false;
};

namespace {

// The unique id at the start of a stored entry ("3[50%]" gives 3); -1
// without one. rest receives what follows the digits.
int LeadingUid(QStringView entry, QStringView& rest)
{
    qsizetype i = 0;
    long long uid = 0;
    // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' gives
    // nonsense, so only ASCII counts. The value is capped at INT_MAX after each digit, so the next
    // multiplication by ten fits in a long long however long the number is.
    for (; i < entry.size() && entry[i].isDigit() && entry[i].unicode() < 0x80; ++i)
        uid = std::min<long long>(uid * 10 + (entry[i].unicode() - u'0'), INT_MAX);
    rest = entry.mid(i);
    return i == 0 ? -1 : static_cast<int>(uid);
}

// The units of a stored entry's rest: "[50%]" gives "50%"; false without.
bool UnitsOf(QStringView rest, QString& units)
{
    if (rest.size() < 2 || !rest.startsWith(QLatin1Char('[')) || !rest.endsWith(QLatin1Char(']')))
        return false;
    // "3[]" still returns true, with empty units, so callers that care must test the string as
    // well.
    units = rest.mid(1, rest.size() - 2).toString();
    return true;
}

// The brackets are handed to SplitQuoted as the quoting pair, for separators that occur within
// typed units.
QStringList SplitTyped(const QString& text, QChar separator)
{
    QStringList pieces;
    SplitQuoted(text, pieces, separator, QLatin1Char('['), QLatin1Char(']'));
    return pieces;
}

// Typed units in their stored form: a whole percentage, "50%".
bool StoredUnits(const QString& typed, const CNumberFormat& format, QString& units)
{
    // No units is valid input and stays empty; StoreEntries then writes the bare uid without
    // brackets.
    if (typed.isEmpty()) {
        units.clear();
        return true;
    }
    int percent = 0;
    if (!format.ParsePercentInt(typed, percent, INT_MAX, false))
        return false;
    units = CNumberFormat::FormatPercentInt(percent);
    return true;
}

} // namespace

// Each stored entry is looked up by its leading uid, and entries whose resource is not in the
// table are left out. A mode other than Initials or Groups shows the name, with units appended
// unless the mode is NamesWithoutUnits.
QString CResourceTable::FormatAssignmentText(const QString& stored, const CNumberFormat& format, int mode) const
{
    // Most tasks have no resources: their one empty entry names a resource
    // only where one has the uid -1.
    if (stored.isEmpty() && FindByUID(-1) < 0)
        return {};
    QStringList shown;
    QSet<QString> groups;
    for (QStringView entry : QStringView(stored).split(AssignmentSeparator())) {
        QStringView rest;
        const int index = FindByUID(LeadingUid(entry, rest));
        if (index < 0)
            continue;
        const SResource& resource = At(index);
        QString text;
        if (mode == Initials) {
            text = resource.initials;
        } else if (mode == Groups) {
            // A group is shown once, at its first resource. Later members leave text empty and are
            // dropped by the test below.
            if (!groups.contains(resource.group)) {
                groups.insert(resource.group);
                text = resource.group;
            }
        } else {
            text = resource.name;
            QString units;
            if (mode != NamesWithoutUnits && UnitsOf(rest, units)) {
                // Unless raw units are wanted, the value is rounded to a whole percentage, so 49.6
                // is shown as 50. It is clamped before the cast because converting a double
                // outside the range of int is undefined.
                if (!m_rawUnits)
                    units = CNumberFormat::FormatPercentInt(
                        static_cast<int>(std::clamp(std::round(format.ParseDouble(units)), double(INT_MIN),
                                                    double(INT_MAX))));
                text += QLatin1Char('[') + units + QLatin1Char(']');
            }
        }
        if (!text.isEmpty())
            shown << text;
    }
    return shown.join(m_displaySeparator);
}

// With no initials given, a resource added on the way gets those ParseResourceName makes from its
// name.
bool CResourceTable::FormatResourceAssignments(const QString& names, QString& result, const CNumberFormat& format,
                                               QChar separator, bool addNew)
{
    return ParseAssignmentText(names, QString(), result, format, separator, addNew);
}

// Parses every piece before StoreEntries may touch the table, so a bad piece late in the text adds
// no resources. When it returns false, result keeps its old value.
bool CResourceTable::ParseAssignmentText(const QString& names, const QString& initials, QString& result,
                                         const CNumberFormat& format, QChar separator, bool addNew)
{
    const QStringList initialsList = SplitTyped(initials, separator);
    const QStringList pieces = SplitTyped(names, separator);
    std::vector<SEntry> entries;
    // i counts blank pieces too, because names and initials are paired by position in their own
    // texts, not by the number of entries accepted so far.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        SEntry entry;
        QString typedUnits;
        SplitBracketToken(pieces[i], entry.key, typedUnits);
        if (entry.key.isEmpty() && typedUnits.isEmpty())
            continue; // a blank between two separators
        // Units without a name, such as "[50%]", fail the whole text, as do units that don't
        // parse.
        if (entry.key.isEmpty() || !StoredUnits(typedUnits, format, entry.units))
            return false;
        const QString given = i < initialsList.size() ? initialsList[i].trimmed() : QString();
        entry.newInitials = given.isEmpty() ? ParseResourceName(entry.key) : given;
        entries.push_back(entry);
    }
    return StoreEntries(entries, result, addNew);
}

// Rebuilds an assignment from typed initials, which carry no units of their own: the units come
// from previous, matched by uid. previous is read completely before result is written, so both may
// be the same string.
bool CResourceTable::ConvertAssignmentText(const QString& initials, QString& result, const QString& previous,
                                           QChar separator, bool addNew)
{
    QHash<int, QString> previousUnits;
    for (QStringView entry : QStringView(previous).split(AssignmentSeparator())) {
        QStringView rest;
        QString units;
        const int uid = LeadingUid(entry, rest);
        if (uid >= 0 && UnitsOf(rest, units))
            previousUnits.insert(uid, units);
    }
    std::vector<SEntry> entries;
    for (const QString& piece : SplitTyped(initials, separator)) {
        SEntry entry;
        // Units typed after initials are thrown away; "JS[20%]" only selects the resource JS.
        QString ignoredUnits;
        SplitBracketToken(piece, entry.key, ignoredUnits);
        if (entry.key.isEmpty())
            continue;
        entry.byInitials = true;
        entries.push_back(entry);
    }
    if (!StoreEntries(entries, result, addNew))
        return false;
    // The units the resources had before.
    QStringList stored;
    // Skipping empty parts matters when result is empty: the single empty part would otherwise
    // read as uid -1 and be stored as "-1".
    for (QStringView entry : QStringView(result).split(AssignmentSeparator(), Qt::SkipEmptyParts)) {
        QStringView rest;
        const int uid = LeadingUid(entry, rest);
        const QString units = previousUnits.value(uid);
        // If previous held 3[50%] and 4, and the initials now select 3 and 5, the stored entries
        // become 3[50%] and 5.
        stored << (units.isEmpty() ? QString::number(uid) : QStringLiteral("%1[%2]").arg(uid).arg(units));
    }
    result = stored.join(AssignmentSeparator());
    return true;
}

// Turns parsed entries into stored text, adding unknown resources if addNew is set. No entries at
// all is a success that empties result.
bool CResourceTable::StoreEntries(const std::vector<SEntry>& entries, QString& result, bool addNew)
{
    // Both lists run parallel to m_resources, so a position found in either one is also valid for
    // At().
    QStringList names, initials;
    for (const SResource& resource : m_resources) {
        names << resource.name;
        initials << resource.initials;
    }
    const auto find = [&](const SEntry& entry) {
        const int index = FindNameInList(entry.key, entry.byInitials ? initials : names);
        return index >= 0 ? At(index).uid : -1;
    };
    // Checked for all entries before the first change, so a refusal leaves both table and result
    // as they were.
    if (!addNew)
        for (const SEntry& entry : entries)
            if (find(entry) < 0)
                return false;

    QStringList stored;
    QSet<int> listed;
    for (const SEntry& entry : entries) {
        int uid = find(entry);
        if (uid < 0) {
            // Zero for id and uid makes Add pick free numbers. A resource known only by initials
            // starts with an empty name.
            const int index = entry.byInitials ? Add(0, 0, QString(), entry.key, QString())
                                               : Add(0, 0, entry.key, entry.newInitials, QString());
            uid = At(index).uid;
            // Keeps the lists parallel to the table and lets a later entry with the same new name
            // find this resource instead of adding another.
            names << At(index).name;
            initials << At(index).initials;
        }
        // The first mention wins, units included: "Ann[50%], Ann[20%]" keeps 50%.
        if (listed.contains(uid))
            continue; // a resource is assigned once
        listed.insert(uid);
        stored << (entry.units.isEmpty() ? QString::number(uid) : QStringLiteral("%1[%2]").arg(uid).arg(entry.units));
    }
    result = stored.join(AssignmentSeparator());
    return true;
}
