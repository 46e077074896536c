/*
 * Holds the state of a dialog that edits one task, on fixed pages and in a list of freely chosen
 * fields. InitWithFieldList reads an existing task and InitDefaults sets up a new one; one of them
 * must run first, as most methods use m_project without a check. Both fill m_initial, which
 * SetPageValues copies to the pages. The list is kept as two parallel sequences, m_customFields
 * and m_customTexts. PushPageValue carries page values into its texts, PullPageValues parses the
 * texts back into the pages, and NormaliseCustomText checks a typed entry.
 */
#include "dialogs/taskinfo/TaskInfoSheet.h"

#include "document/DocumentLink.h"
#include "model/exchange/MpxValueTexts.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTitles.h"
#include "model/fields/TaskKind.h"
#include "model/format/EnumWords.h"
#include "model/format/PackedDuration.h"
#include "model/format/TextUtil.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"

#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// The fields the General, Flags and Hyperlink pages edit, which the custom
// list shows from the pages' values.
bool IsPageField(int field)
{
    // Each field named here needs its case in FormatPageValue as well, whose default returns an
    // empty text that PushPageValue would then put over the entry.
    switch (field) {
    case FieldId::Name:
    case FieldId::Vok:
    case FieldId::PercentComplete:
    case FieldId::Cost:
    case FieldId::Start:
    case FieldId::Finish:
    case FieldId::Duration:
    case FieldId::Work:
    case FieldId::ConstraintType:
    case FieldId::ConstraintDate:
    case FieldId::ResourceNames:
    case FieldId::ResourceInitials:
    case FieldId::ResourceGroup:
    case FieldId::Hyperlink:
    case FieldId::HyperlinkAddress:
    case FieldId::HyperlinkSubAddress:
    case FieldId::HyperlinkHref:
        return true;
    default:
        return TaskInfoFlagIndex(field) >= 0;
    }
}

} // namespace

CTaskInfoSheet::CTaskInfoSheet(const QString& title, QWidget* parent) : CPropertySheet(title, parent)
{
    AddPage(&m_general);
    AddPage(&m_custom);
    AddPage(&m_flags);
    AddPage(&m_hyperlink);
    // The custom page works on the entries kept here, so it needs a way back to the sheet.
    m_custom.SetSheet(this);
    RememberPageIn(&RememberedPage());
}

// One page number shared by all sheets and starting at 0. The constructor passes on its address,
// so it has to outlive each sheet, which a function static does.
int& CTaskInfoSheet::RememberedPage()
{
    static int page = 0;
    return page;
}

// Sets up the sheet for a task that exists. In a linked project the refetch has to come first,
// because all texts and values below are read from the project's own data.
void CTaskInfoSheet::InitWithFieldList(CProjectData& project, int row, const std::vector<int>& customFields,
                                       bool summary)
{
    m_project = &project;
    m_row = row;
    m_summary = summary;
    m_newTaskId = -1;
    m_customFields = customFields;
    if (project.IsLinked()) {
        // The plan may have changed the task since the chart last heard of it.
        std::vector<int> fields;
        // The pages can show any editable field, so all of them are fetched. The custom fields
        // come on top because the list may also show fields that are not editable, and the search
        // keeps a field from being asked for twice.
        for (int field = FieldRange::FirstTask; field <= FieldRange::PageConnector; ++field)
            if (GetFieldTable().IsEditableField(field))
                fields.push_back(field);
        for (const int field : m_customFields)
            if (std::find(fields.begin(), fields.end(), field) == fields.end())
                fields.push_back(field);
        DocumentLink().RefetchTaskFields(project, row, fields);
    }
    // One text is added per field, so the same index finds both; all methods that change the list
    // keep the two at equal length.
    m_customTexts.clear();
    for (const int field : m_customFields)
        m_customTexts.append(project.FormatTaskFieldAt(row, field, FieldStyle::Plain));

    STaskInfoValues& v = m_initial;
    // Starts from fresh values, so nothing stays behind from a task the sheet was set up with
    // before.
    v = STaskInfoValues();
    v.name = project.FormatTaskFieldAt(row, FieldId::Name, 0);
    v.vok = project.FormatTaskFieldAt(row, FieldId::Vok, 0);
    v.resources = project.GetTaskAssignments(row);
    v.percent = project.GetPercent(row, FieldId::PercentComplete);
    v.cost = project.GetCost(row, FieldId::Cost);
    v.duration = project.GetDuration(row, FieldId::Duration);
    v.work = project.GetWork(row, FieldId::Work);
    // A value without a unit takes the project's default one.
    const auto withUnit = [](int packed, int unit) {
        const CPackedDuration amount = CPackedDuration::FromPacked(packed);
        // Only a value in minutes that has no amount is replaced, by a zero in the default unit.
        // An amount really given in minutes comes through unchanged.
        return amount.Unit() == DurationUnit::Minutes && !amount.HasAmount()
                   ? CPackedDuration(0, unit).Packed()
                   : packed;
    };
    v.duration = withUnit(v.duration, project.Settings().DefaultDurationUnit());
    v.work = withUnit(v.work, project.Settings().DefaultWorkUnit());
    v.start = project.GetDate(row, FieldId::Start);
    v.finish = project.GetDate(row, FieldId::Finish);
    v.constraintDate = project.GetDate(row, FieldId::ConstraintDate);
    v.constraintType = project.GetListValue(row, FieldId::ConstraintType);
    for (int i = 0; i < STaskInfoValues::kFlagCount; ++i)
        v.flags[static_cast<std::size_t>(i)] = project.GetFlag(row, TaskInfoFlagField(i));
    v.hyperlink = project.FormatTaskFieldAt(row, FieldId::Hyperlink, FieldStyle::Plain);
    v.href = project.FormatTaskFieldAt(row, FieldId::HyperlinkHref, FieldStyle::Plain);
    // The parts come from the full path and not from their own fields. SetHyperlink splits the
    // same path the same way, so m_initial and the Hyperlink page start out equal.
    SplitHyperlinkPath(v.href, v.address, v.subAddress);
    SetPageValues();
}

// Sets up the sheet for a task not yet in the project. m_row is then the current row and not the
// task's own, so it serves the read-only rules but is no place to read the task's values from.
// Nothing is refetched, and of the custom entries only the id has a text.
void CTaskInfoSheet::InitDefaults(CProjectData& project, const std::vector<int>& customFields, int newId)
{
    m_project = &project;
    m_row = project.GetCurrentRow();
    m_summary = false;
    m_newTaskId = newId;
    m_customFields = customFields;
    m_customTexts.clear();
    for (const int field : m_customFields)
        m_customTexts.append(field == FieldId::Id ? QString::number(newId) : QString());

    STaskInfoValues& v = m_initial;
    v = STaskInfoValues();
    const CScheduleSettings& settings = project.Settings();
    // A new task takes one working day, as one inserted in a chart does.
    v.duration = static_cast<int>(settings.OneWorkingDay());
    // The amount is zero but carries the default work unit, so the field shows a unit from the
    // start.
    v.work = CPackedDuration(0, settings.DefaultWorkUnit()).Packed();
    v.start = COleDateTime::Null();
    v.finish = COleDateTime::Null();
    v.constraintDate = COleDateTime::Null();
    v.constraintType = settings.ScheduleFromStart() ? 0 : 1;
    SetPageValues();
}

// Hands each page its own copy of the values. Edits change these copies, and m_initial keeps what
// the sheet started with.
void CTaskInfoSheet::SetPageValues()
{
    m_general.SetProject(m_project, m_row, m_summary);
    m_general.Values() = m_initial;
    m_flags.SetProject(m_project, m_row, m_summary);
    m_flags.Flags() = m_initial.flags;
    m_hyperlink.SetHyperlink(m_initial.hyperlink, m_initial.href);
    const CFieldTitles* titles = m_project ? &m_project->FieldTitles() : nullptr;
    // The titles follow the order of the Hyperlink page's rows, where the full path comes before
    // its two parts; another order would put titles on the wrong edits.
    m_hyperlink.SetLabelTitles({GetFieldTitle(titles, FieldId::Hyperlink),
                                GetFieldTitle(titles, FieldId::HyperlinkHref),
                                GetFieldTitle(titles, FieldId::HyperlinkAddress),
                                GetFieldTitle(titles, FieldId::HyperlinkSubAddress)});
}

// --- Texts of the pages' values ---------------------------------------------------

QString CTaskInfoSheet::FormatDate(const COleDateTime& date) const
{
    return DateFieldText(m_project->GetDateTimeFormat(), date, FieldStyle::Plain);
}

QString CTaskInfoSheet::FormatDuration(int packed) const
{
    return m_project->GetNumberFormat().FormatPackedDurationEx(packed, DurationStyle::Letters);
}

// The exact forms are for entries the user typed: NormaliseCustomText stores them in the list, and
// PullPageValues later parses them, so they must not lose precision as the display forms may. A
// date that is not valid has no exact form and falls back to the display one.
QString CTaskInfoSheet::ExactDate(const COleDateTime& date) const
{
    return date.IsValid() ? CMpxValueTexts(*m_project).Date(date) : FormatDate(date);
}

QString CTaskInfoSheet::ExactDuration(int packed) const
{
    return m_project->GetNumberFormat().FormatPackedDurationExact(packed);
}

QString CTaskInfoSheet::ExactMoney(const COleCurrency& value) const
{
    return m_project->GetCurrencyFormat().FormatMoneyExact(value);
}

// The type is an index into the list of words that belongs to the constraint field, and the
// field's slot tells which list that is.
QString CTaskInfoSheet::FormatConstraintType(int type) const
{
    const CProjectLocale& table = GetFieldTable();
    return table.GetEnumText(m_project->GetLanguage(), table.GetFieldSlot(FieldId::ConstraintType), type,
                             EnumStyle::Plain);
}

// Gives the display text of a field from the values the pages hold now, not from the project or
// m_initial. PullPageValues compares entries with this text to find the unchanged ones, so both
// directions depend on its exact form.
QString CTaskInfoSheet::FormatPageValue(int field) const
{
    const STaskInfoValues& v = m_general.Values();
    const CNumberFormat& format = m_project->GetNumberFormat();
    // Flags are looked up by index before the switch, because they live on the Flags page and have
    // no cases of their own below.
    if (const int flag = TaskInfoFlagIndex(field); flag >= 0)
        return format.FormatYesNo(m_flags.Flags()[static_cast<std::size_t>(flag)], YesNoStyle::Capitalised);
    switch (field) {
    case FieldId::Name:
        return v.name;
    case FieldId::Vok:
        return v.vok;
    case FieldId::PercentComplete:
        return CNumberFormat::FormatPercentInt(v.percent);
    case FieldId::Cost:
        return m_project->GetCurrencyFormat().FormatMoney(v.cost);
    case FieldId::Start:
        return FormatDate(v.start);
    case FieldId::Finish:
        return FormatDate(v.finish);
    case FieldId::ConstraintDate:
        return FormatDate(v.constraintDate);
    case FieldId::Duration:
        return FormatDuration(v.duration);
    case FieldId::Work:
        return FormatDuration(v.work);
    case FieldId::ConstraintType:
        return FormatConstraintType(v.constraintType);
    // The assignments are held once in stored form, and names, initials and groups are three ways
    // to show them.
    case FieldId::ResourceNames:
        return m_project->Resources().FormatAssignmentText(v.resources, format, CResourceTable::Names);
    case FieldId::ResourceInitials:
        return m_project->Resources().FormatAssignmentText(v.resources, format, CResourceTable::Initials);
    case FieldId::ResourceGroup:
        return m_project->Resources().FormatAssignmentText(v.resources, format, CResourceTable::Groups);
    case FieldId::Hyperlink:
        return m_hyperlink.Text();
    case FieldId::HyperlinkHref:
        return m_hyperlink.Href();
    case FieldId::HyperlinkAddress:
        return m_hyperlink.Address();
    case FieldId::HyperlinkSubAddress:
        return m_hyperlink.SubAddress();
    default:
        return {};
    }
}

// A negative field refreshes all entries that show a page field; otherwise just the entries of
// that field are refreshed. A field given by number must be one the pages edit, since for any
// other the text comes back empty and would wipe the entry.
void CTaskInfoSheet::PushPageValue(int field)
{
    if (!m_project)
        return;
    for (int i = 0; i < GetCustomCount(); ++i) {
        const int shown = m_customFields[static_cast<std::size_t>(i)];
        if ((field < 0 && IsPageField(shown)) || shown == field)
            m_customTexts[i] = FormatPageValue(shown);
    }
}

// Returns true with a null date for a blank text or the project's word for a missing date, so
// clearing a date is a valid entry. False means the text could not be read as a date.
bool CTaskInfoSheet::ParseDate(int field, const QString& text, COleDateTime& date) const
{
    const CDateTimeFormat& dates = m_project->GetDateTimeFormat();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(dates.m_missingDateText, Qt::CaseInsensitive) == 0) {
        date = COleDateTime::Null();
        return true;
    }
    // A constraint date typed here takes the time of day of the type chosen now.
    const COleDateTime defaultTime =
        field == FieldId::ConstraintDate
            ? m_project->GetDefaultTimeForConstraint(std::max(m_general.Values().constraintType, 0))
            : m_project->GetDefaultTimeForField(field);
    // A parse that succeeds but leaves a date that is not valid is refused as well.
    return dates.ParseDateTime(text, date, defaultTime) && date.IsValid();
}

// Parses the custom entries into the values of the General and Flags pages. An entry that cannot
// be parsed leaves the page's value as it was, with no message.
void CTaskInfoSheet::PullPageValues()
{
    if (!m_project)
        return;
    STaskInfoValues& v = m_general.Values();
    const CNumberFormat& format = m_project->GetNumberFormat();
    const CScheduleSettings& settings = m_project->Settings();
    std::vector<int> pulled;
    for (int i = 0; i < GetCustomCount(); ++i) {
        const int field = m_customFields[static_cast<std::size_t>(i)];
        // The first entry of a field decides. With Name listed twice, as "A" and then "B", the
        // second is passed over and the name is taken from "A".
        if (std::find(pulled.begin(), pulled.end(), field) != pulled.end())
            continue;
        pulled.push_back(field);
        const QString& text = m_customTexts[i];
        // An entry as the page's value shows it is no change: read back,
        // the shown text would round the value.
        if (text == FormatPageValue(field))
            continue;
        if (const int flag = TaskInfoFlagIndex(field); flag >= 0) {
            bool value = false;
            // For "1" the parse is skipped and value stays false, which is why the assignment
            // tests for "1" again. A text that is neither "1" nor a yes/no word leaves the flag
            // alone.
            if (text.trimmed() == QLatin1String("1") || format.ParseYesNo(text, value))
                m_flags.Flags()[static_cast<std::size_t>(flag)] =
                    text.trimmed() == QLatin1String("1") || value;
            continue;
        }
        switch (field) {
        case FieldId::Name:
            v.name = text;
            break;
        case FieldId::Vok:
            v.vok = text;
            break;
        case FieldId::PercentComplete:
            if (int percent = 0; format.ParsePercentInt(text, percent, 100, false))
                v.percent = percent;
            break;
        case FieldId::Cost:
            if (COleCurrency cost; m_project->GetCurrencyFormat().ParseMoney(text, cost) && cost.IsValid())
                v.cost = cost;
            break;
        case FieldId::Start:
        case FieldId::Finish:
        case FieldId::ConstraintDate: {
            COleDateTime date;
            if (ParseDate(field, text, date))
                (field == FieldId::Start    ? v.start
                 : field == FieldId::Finish ? v.finish
                                            : v.constraintDate) = date;
            break;
        }
        case FieldId::Duration:
            // The variable enters the parse holding the default unit, which a number typed without
            // a unit takes. The page's value is replaced only when the parse succeeds.
            if (int packed = settings.DefaultDurationUnit();
                format.ParseDuration(text, packed, true, false, true))
                v.duration = packed;
            break;
        case FieldId::Work:
            // Work is parsed with other switches than a duration; NormaliseCustomText passes the
            // same ones for each kind, so both read a text alike.
            if (int packed = settings.DefaultWorkUnit();
                format.ParseDuration(text, packed, false, false, false))
                v.work = packed;
            break;
        case FieldId::ConstraintType: {
            const CProjectLocale& table = GetFieldTable();
            if (int type = 0; table.ParseEnumText(m_project->GetLanguage(),
                                                  table.GetFieldSlot(FieldId::ConstraintType), text, type))
                v.constraintType = type;
            break;
        }
        default:
            // Resource and hyperlink entries end here too and change no page value, like the
            // fields that no page edits.
            break;
        }
    }
    // The General page shows what the list set when it is shown again.
    if (m_general.WasVisited())
        m_general.LoadData();
    if (m_flags.WasVisited())
        m_flags.LoadData();
}

// Reads the project and not the pages, so edits still pending on a page do not show in it.
QString CTaskInfoSheet::CurrentText(int field) const
{
    return m_project->FormatTaskFieldAt(m_row, field, FieldStyle::Plain);
}

void CTaskInfoSheet::RefetchField(int field)
{
    // Only a linked project has a plan to ask, and a new task has no row there yet.
    if (m_project && m_project->IsLinked() && !IsNewTask())
        DocumentLink().RefetchTaskFields(*m_project, m_row, {field});
}

// Drops whatever the entry held and loads the field's text again, for instance after the entry was
// switched to another field. The index is not checked and must be in range. A new task has nothing
// to read, so only its id gets a text.
void CTaskInfoSheet::LoadCustomValue(int index)
{
    const int field = m_customFields[static_cast<std::size_t>(index)];
    if (IsNewTask())
        m_customTexts[index] = field == FieldId::Id ? QString::number(m_newTaskId) : QString();
    else
        m_customTexts[index] = CurrentText(field);
}

// Returns where the entry really went, as an index out of range appends: with three entries, -1
// and 7 both give 3. The new entry shows the id field with an empty text until a value is loaded.
int CTaskInfoSheet::InsertCustomEntry(int index)
{
    if (index < 0 || index > GetCustomCount())
        index = GetCustomCount();
    m_customFields.insert(m_customFields.begin() + index, FieldId::Id);
    m_customTexts.insert(index, QString());
    return index;
}

void CTaskInfoSheet::RemoveCustomEntry(int index)
{
    // Unlike inserting, removing with an index out of range does nothing.
    if (index < 0 || index >= GetCustomCount())
        return;
    m_customFields.erase(m_customFields.begin() + index);
    m_customTexts.removeAt(index);
}

// The texts a field offers to choose from: yes before no for a flag, all words for a list field,
// and an empty list for the other kinds.
QStringList CTaskInfoSheet::GetValueOptions(int field) const
{
    QStringList options;
    const CProjectLocale& table = GetFieldTable();
    if (!m_project)
        return options;
    const int kind = table.GetFieldType(field);
    if (kind == FieldKind::Flag) {
        options << m_project->GetNumberFormat().FormatYesNo(true, YesNoStyle::Capitalised)
                << m_project->GetNumberFormat().FormatYesNo(false, YesNoStyle::Capitalised);
    } else if (kind == FieldKind::List) {
        const int list = table.GetFieldSlot(field);
        // Values are added in order from 0, so the position of an option is also the value it
        // stands for.
        for (int value = 0; value < table.GetEnumValueCount(list); ++value)
            options << table.GetEnumText(m_project->GetLanguage(), list, value, EnumStyle::Plain);
    }
    return options;
}

bool CTaskInfoSheet::IsCustomValueReadOnly(int field) const
{
    if (m_project && m_project->IsFieldReadOnly(m_row, field, TaskKindOf(m_summary)))
        return true;
    if (field == FieldId::Hyperlink || field == FieldId::HyperlinkAddress ||
        field == FieldId::HyperlinkSubAddress || field == FieldId::HyperlinkHref)
        return true; // the Hyperlink page edits them
    // Dependency fields are edited one at a time: once m_editedDependencyField names one, the
    // other fields of the Links kind are locked. While it is negative, none is locked here.
    return GetFieldTable().GetFieldType(field) == FieldKind::Links && m_editedDependencyField >= 0 &&
           field != m_editedDependencyField;
}

// Checks a typed text against the field's kind and returns it rewritten in the project's own form.
// On false the entry must be refused, and normalised is then no checked value. A constraint type
// also changes the General page's values, so a call is not free of side effects.
bool CTaskInfoSheet::NormaliseCustomText(int field, const QString& text, QString& normalised)
{
    const CNumberFormat& format = m_project->GetNumberFormat();
    const CProjectLocale& table = GetFieldTable();
    normalised = text;
    switch (table.GetFieldType(field)) {
    case FieldKind::Flag: {
        bool value = false;
        if (text.trimmed() == QLatin1String("1"))
            value = true;
        else if (text.trimmed() != QLatin1String("0") && !format.ParseYesNo(text, value))
            return false;
        normalised = format.FormatYesNo(value, YesNoStyle::Capitalised);
        return true;
    }
    case FieldKind::Date: {
        COleDateTime date;
        if (!ParseDate(field, text, date))
            return false;
        normalised = ExactDate(date);
        return true;
    }
    case FieldKind::Duration:
    case FieldKind::Work: {
        const bool work = table.GetFieldType(field) == FieldKind::Work;
        int packed =
            work ? m_project->Settings().DefaultWorkUnit() : m_project->Settings().DefaultDurationUnit();
        // With !work the switches are true, false, true for a duration and all false for work, as
        // in PullPageValues. A text accepted here is therefore read the same way there.
        if (!format.ParseDuration(text, packed, !work, false, !work))
            return false;
        normalised = ExactDuration(packed);
        return true;
    }
    case FieldKind::Cost: {
        COleCurrency value;
        // The length limit counts characters as typed, blanks included: 19 pass on to the parse
        // and 20 are refused.
        if (text.size() > 19 || !m_project->GetCurrencyFormat().ParseMoney(text, value) || !value.IsValid())
            return false;
        normalised = ExactMoney(value);
        return true;
    }
    case FieldKind::Integer: {
        int value = 0;
        if (!ParseLeadingInteger(text, value))
            return false;
        normalised = QString::number(value);
        return true;
    }
    case FieldKind::Number: {
        qsizetype end = 0;
        const double value = format.ParseDouble(text, &end);
        // The parse reports where it stopped, and only blanks may follow: "12 " is accepted and
        // "12x" is not. An end of 0 means no number was found, and infinities are refused too.
        if (end <= 0 || !std::isfinite(value) || !IsBlankTail(QStringView(text).mid(end)))
            return false;
        normalised = CMpxValueTexts(*m_project).Number(value);
        return true;
    }
    case FieldKind::List: {
        int value = 0;
        const int list = table.GetFieldSlot(field);
        if (!table.ParseEnumText(m_project->GetLanguage(), list, text, value))
            return false;
        normalised = table.GetEnumText(m_project->GetLanguage(), list, value, EnumStyle::Plain);
        // The General page's constraint follows the list, and with it the
        // time of day a constraint date typed next takes.
        if (field == FieldId::ConstraintType)
            m_general.Values().constraintType = value;
        return true;
    }
    case FieldKind::Percent: {
        int value = 0;
        // The range is checked again after the parse, so 100 passes and 101 is refused.
        if (!format.ParsePercentInt(text, value, 100, false) || value < 0 || value > 100)
            return false;
        normalised = CNumberFormat::FormatPercentInt(value);
        return true;
    }
    case FieldKind::Resource: {
        CResourceTable& resources = m_project->Resources();
        QString stored;
        const QChar separator = m_project->GetListSeparator();
        // Names can be read on their own, while initials and groups are converted with the help of
        // the assignments the General page holds now. The result goes only into the text; the
        // page's assignments stay as they are.
        const bool ok = field == FieldId::ResourceNames
                            ? resources.FormatResourceAssignments(text, stored, format, separator, false)
                            : resources.ConvertAssignmentText(text, stored, m_general.Values().resources,
                                                              separator, false);
        if (!ok)
            return false;
        const int mode = field == FieldId::ResourceNames      ? CResourceTable::Names
                         : field == FieldId::ResourceInitials ? CResourceTable::Initials
                                                              : CResourceTable::Groups;
        normalised = resources.FormatAssignmentText(stored, format, mode);
        return true;
    }
    case FieldKind::Links:
        // For a new task any text passes, because m_row is then the current row and the check
        // would run on another task. For an existing one the project decides, and the text stays
        // as typed.
        return IsNewTask() ||
               m_project->SetDependencyFieldFromText(m_row, field, text, false) != FieldEditResult::Refused;
    default:
        return true; // texts, notes and the like take anything
    }
}

// Keeps the resource entries of the list in agreement after one was edited: the text is turned
// into stored form once, and names, initials and groups are all written from it. A group text
// spreads to nothing, and a text that cannot be read leaves all entries as they were.
void CTaskInfoSheet::SpreadResourceText(int field, const QString& text)
{
    if (field == FieldId::ResourceGroup)
        return;
    CResourceTable& resources = m_project->Resources();
    const CNumberFormat& format = m_project->GetNumberFormat();
    QString stored;
    const QChar separator = m_project->GetListSeparator();
    const bool ok =
        field == FieldId::ResourceNames
            ? resources.FormatResourceAssignments(text, stored, format, separator, false)
            : resources.ConvertAssignmentText(text, stored, m_general.Values().resources, separator, false);
    if (!ok)
        return;
    // The entry just edited is rewritten too, and so are repeated entries of the same field.
    for (int i = 0; i < GetCustomCount(); ++i) {
        const int shown = m_customFields[static_cast<std::size_t>(i)];
        if (shown == FieldId::ResourceNames)
            m_customTexts[i] = resources.FormatAssignmentText(stored, format, CResourceTable::Names);
        else if (shown == FieldId::ResourceInitials)
            m_customTexts[i] = resources.FormatAssignmentText(stored, format, CResourceTable::Initials);
        else if (shown == FieldId::ResourceGroup)
            m_customTexts[i] = resources.FormatAssignmentText(stored, format, CResourceTable::Groups);
    }
}
