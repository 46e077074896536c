// <tasks>: one <task> per row with the values of its fields as attributes.
#include "model/project/ProjectXml.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/XmlFieldNames.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/EnumWords.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"
#include "model/schedule/ScheduleSettings.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlUtf8.h"
#include "model/xml/XmlWriter.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The "Resources" attribute: the assignment text.
constexpr int kResources = FieldId::TaskResourceInfo;

// The fields a <task> carries after its ID, unique id and level, in the
// order written: the code, percents, texts, assignments, predecessors,
// work, durations, costs, dates, flags, numbers and value lists.
constexpr int kTaskAttributeFields[] = {
    // Code
    FieldId::Vok,
    // Percents
    FieldId::PercentComplete,
    FieldId::PercentWorkComplete,
    FieldId::PhysicalPercentComplete,
    FieldId::SvPercent,
    FieldId::CvPercent,
    // Texts
    FieldId::Name,
    FieldId::ResourceNames,
    FieldId::Contact,
    FieldId::Hyperlink,
    FieldId::HyperlinkAddress,
    FieldId::HyperlinkSubAddress,
    FieldId::HyperlinkHref,
    FieldId::Text1,
    FieldId::Text2,
    FieldId::Text3,
    FieldId::Text4,
    FieldId::Text5,
    FieldId::Text6,
    FieldId::Text7,
    FieldId::Text8,
    FieldId::Text9,
    FieldId::Text10,
    FieldId::Text11,
    FieldId::Text12,
    FieldId::Text13,
    FieldId::Text14,
    FieldId::Text15,
    FieldId::Text16,
    FieldId::Text17,
    FieldId::Text18,
    FieldId::Text19,
    FieldId::Text20,
    FieldId::Text21,
    FieldId::Text22,
    FieldId::Text23,
    FieldId::Text24,
    FieldId::Text25,
    FieldId::Text26,
    FieldId::Text27,
    FieldId::Text28,
    FieldId::Text29,
    FieldId::Text30,
    // Assignments, links
    kResources,
    FieldId::UniqueIdPredecessors,
    // Work
    FieldId::Work,
    FieldId::BaselineWork,
    FieldId::ActualWork,
    FieldId::WorkVariance,
    FieldId::RemainingWork,
    FieldId::OvertimeWork,
    FieldId::ActualOvertimeWork,
    FieldId::RemainingOvertimeWork,
    FieldId::RegularWork,
    // Durations
    FieldId::Delay,
    FieldId::FreeSlack,
    FieldId::TotalSlack,
    FieldId::BaselineDuration,
    FieldId::ActualDuration,
    FieldId::Duration,
    FieldId::DurationVariance,
    FieldId::RemainingDuration,
    FieldId::StartVariance,
    FieldId::FinishVariance,
    FieldId::Duration1,
    FieldId::Duration2,
    FieldId::Duration3,
    FieldId::Duration4,
    FieldId::Duration5,
    FieldId::Duration6,
    FieldId::Duration7,
    FieldId::Duration8,
    FieldId::Duration9,
    FieldId::Duration10,
    FieldId::AssignmentDelay,
    // Costs
    FieldId::Cost,
    FieldId::BaselineCost,
    FieldId::ActualCost,
    FieldId::FixedCost,
    FieldId::CostVariance,
    FieldId::RemainingCost,
    FieldId::Bcwp,
    FieldId::Bcws,
    FieldId::Sv,
    FieldId::Cv,
    FieldId::Acwp,
    FieldId::OvertimeCost,
    FieldId::ActualOvertimeCost,
    FieldId::RemainingOvertimeCost,
    FieldId::Cost1,
    FieldId::Cost2,
    FieldId::Cost3,
    FieldId::Cost4,
    FieldId::Cost5,
    FieldId::Cost6,
    FieldId::Cost7,
    FieldId::Cost8,
    FieldId::Cost9,
    FieldId::Cost10,
    // Dates
    FieldId::ConstraintDate,
    FieldId::Start,
    FieldId::Finish,
    FieldId::EarlyStart,
    FieldId::EarlyFinish,
    FieldId::LateStart,
    FieldId::LateFinish,
    FieldId::ActualStart,
    FieldId::ActualFinish,
    FieldId::BaselineStart,
    FieldId::BaselineFinish,
    FieldId::Created,
    FieldId::Resume,
    FieldId::Stop,
    FieldId::ResumeNoEarlierThan,
    FieldId::PreleveledStart,
    FieldId::PreleveledFinish,
    FieldId::Start1,
    FieldId::Start2,
    FieldId::Start3,
    FieldId::Start4,
    FieldId::Start5,
    FieldId::Start6,
    FieldId::Start7,
    FieldId::Start8,
    FieldId::Start9,
    FieldId::Start10,
    FieldId::Finish1,
    FieldId::Finish2,
    FieldId::Finish3,
    FieldId::Finish4,
    FieldId::Finish5,
    FieldId::Finish6,
    FieldId::Finish7,
    FieldId::Finish8,
    FieldId::Finish9,
    FieldId::Finish10,
    FieldId::Date1,
    FieldId::Date2,
    FieldId::Date3,
    FieldId::Date4,
    FieldId::Date5,
    FieldId::Date6,
    FieldId::Date7,
    FieldId::Date8,
    FieldId::Date9,
    FieldId::Date10,
    FieldId::Deadline,
    // Flags
    FieldId::Critical,
    FieldId::Milestone,
    FieldId::Marked,
    FieldId::Rollup,
    FieldId::LinkedFields,
    FieldId::HideBar,
    FieldId::Confirmed,
    FieldId::UpdateNeeded,
    FieldId::Recurring,
    FieldId::EffortDriven,
    FieldId::Assignment,
    FieldId::Overallocated,
    FieldId::ExternalTask,
    FieldId::SubprojectReadOnly,
    FieldId::ResponsePending,
    FieldId::TeamStatusPending,
    FieldId::LevelingCanSplit,
    FieldId::LevelAssignments,
    FieldId::Flag1,
    FieldId::Flag2,
    FieldId::Flag3,
    FieldId::Flag4,
    FieldId::Flag5,
    FieldId::Flag6,
    FieldId::Flag7,
    FieldId::Flag8,
    FieldId::Flag9,
    FieldId::Flag10,
    FieldId::Flag11,
    FieldId::Flag12,
    FieldId::Flag13,
    FieldId::Flag14,
    FieldId::Flag15,
    FieldId::Flag16,
    FieldId::Flag17,
    FieldId::Flag18,
    FieldId::Flag19,
    FieldId::Flag20,
    // Numbers
    FieldId::Number1,
    FieldId::Number2,
    FieldId::Number3,
    FieldId::Number4,
    FieldId::Number5,
    FieldId::Number6,
    FieldId::Number7,
    FieldId::Number8,
    FieldId::Number9,
    FieldId::Number10,
    FieldId::Number11,
    FieldId::Number12,
    FieldId::Number13,
    FieldId::Number14,
    FieldId::Number15,
    FieldId::Number16,
    FieldId::Number17,
    FieldId::Number18,
    FieldId::Number19,
    FieldId::Number20,
    // Value lists
    FieldId::ConstraintType,
    FieldId::Priority,
    FieldId::Type,
    FieldId::FixedCostAccrual,
    FieldId::WorkContour,
    FieldId::CostRateTable,
};

// Attributes a task does not take as values: its identity (read first),
// texts made from other values, and link texts other than its own
// predecessors by unique id.
constexpr int kNotStored[] = {FieldId::Id,
                              FieldId::UniqueId,
                              FieldId::OutlineLevel,
                              FieldId::ResourceInitials,
                              FieldId::ResourceGroup,
                              FieldId::OutlineNumber,
                              FieldId::Predecessors,
                              FieldId::Successors,
                              FieldId::UniqueIdSuccessors};

bool IsStored(int field)
{
    return std::find(std::begin(kNotStored), std::end(kNotStored), field) == std::end(kNotStored);
}

QString ReplaceSeparator(QString text, QChar from, QChar to)
{
    return text.replace(from, to);
}

// The stored task field an attribute names (-1 for none) and its kind;
// "Resources" is the assignment text.
const CProjectXmlReadState::SAttributeField& TaskFieldOfAttribute(CProjectXmlReadState& state,
                                                                  const char* name)
{
    auto& known = state.taskAttributeFields;
    const auto found = known.find(name);
    if (found != known.end() && std::strcmp(found->second.name.constData(), name) == 0)
        return found->second;
    const QString text = QString::fromUtf8(name);
    int field = text == XmlFieldName(kResources)
                    ? kResources
                    : FindXmlFieldName(text, FieldRange::FirstTask, FieldRange::LastTask);
    if (field >= 0 && !IsStored(field))
        field = -1;
    // A parser that copied names for every tag would fill the map: start over.
    if (known.size() >= 4096)
        known.clear();
    return known[name] = {QByteArray(name), field, field >= 0 ? GetFieldTable().GetFieldType(field) : -1};
}

// Durations and work that fall below zero by their nature: variances,
// slack and delays (a late task has negative slack), and the remaining
// duration of a summary whose tasks report more done than planned. The
// others are lengths of time: a negative one would end a task before it starts.
constexpr int kSignedDurations[] = {3, 20, 21, 22, 30, 31, 45, 46, 220};

bool MayBeNegative(int field)
{
    return std::find(std::begin(kSignedDurations), std::end(kSignedDurations), field) !=
           std::end(kSignedDurations);
}

// Reads a text of unique ids alone joined by the separator ("12,7,9"), as
// the writer gives a task's predecessors, into ids; false, ids as they
// were, for any other text. An id has one to nine digits and no leading
// zero: those read back to the very text, so a warning can quote it.
bool ReadPlainIds(const char* text, QChar separator, std::vector<std::uint32_t>& ids,
                  CProjectXmlReadState::SLinkText& link)
{
    const char16_t joint = separator.unicode();
    if (joint >= 0x80 || (joint >= u'0' && joint <= u'9'))
        return false;
    const size_t first = ids.size();
    const auto refuse = [&] {
        ids.resize(first);
        return false;
    };
    for (const char* p = text; *p != '\0';) {
        if (p != text && *p++ != static_cast<char>(joint))
            return refuse();
        if (*p < '1' || *p > '9')
            return refuse();
        std::uint32_t id = 0;
        int digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p, ++digits)
            id = id * 10 + static_cast<std::uint32_t>(*p - '0');
        if (digits > 9)
            return refuse();
        ids.push_back(id);
    }
    link.plain = true;
    link.firstId = static_cast<std::uint32_t>(first);
    link.idCount = static_cast<std::uint32_t>(ids.size() - first);
    return true;
}

// A task's dates and texts as they are read, set together: a task holds
// several of each, which its record keeps in one allocation a kind. They
// are set whenever the few kept fill up, and at the end (these are made for
// every task read: texts most often are a name and a few more).
class CTaskValueBatch
{
public:
    explicit CTaskValueBatch(CTaskFieldValues& task) : m_task(task) {}
    CTaskValueBatch(const CTaskValueBatch&) = delete;
    CTaskValueBatch& operator=(const CTaskValueBatch&) = delete;

    void AddDate(int field, const COleDateTime& date)
    {
        if (m_dateCount == kMaxDates)
            SetDates();
        m_dateFields[m_dateCount] = field;
        m_dates[m_dateCount++] = date;
    }
    void AddText(int field, const QString& text)
    {
        if (m_textCount == kMaxTexts)
            SetTexts();
        m_textFields[m_textCount] = field;
        m_texts[m_textCount++] = text;
    }
    // Sets what is kept of both kinds.
    void SetAll()
    {
        SetDates();
        SetTexts();
    }

private:
    void SetDates()
    {
        m_task.SetDates(m_dateFields, m_dates, m_dateCount);
        m_dateCount = 0;
    }
    void SetTexts()
    {
        m_task.SetTexts(m_textFields, m_texts, m_textCount);
        m_textCount = 0;
    }

    static constexpr int kMaxDates = 16;
    static constexpr int kMaxTexts = 8;
    CTaskFieldValues& m_task;
    int m_dateFields[kMaxDates];
    COleDateTime m_dates[kMaxDates];
    int m_dateCount = 0;
    int m_textFields[kMaxTexts];
    QString m_texts[kMaxTexts];
    int m_textCount = 0;
};

void WarnValue(CXmlReader& reader, int id, QStringView name, const QString& value, const char* outcome,
               const char* fault = "cannot be read")
{
    reader.Warning(QStringLiteral("<task> ID %1: the value \"%2\" of %3 %4; %5")
                       .arg(id)
                       .arg(value, name, QLatin1String(fault), QLatin1String(outcome)));
}

} // namespace

void CProjectXml::WriteTasks(CProjectData& project, CXmlWriter& writer, bool allValues)
{
    writer.StartElement(u"tasks");
    writer.CloseStartTag(false);
    for (int row = 0; row < project.GetTaskCount(); ++row)
        WriteTask(project, writer, row, allValues);
    writer.EndElement(u"tasks");
}

// A task attribute: its field, the field's kind, the slot that keeps its
// value and its name, narrowed to ASCII once for the writer.
struct STaskAttribute
{
    int field;
    int kind;
    int slot;
    QByteArray name;
};

namespace {

// The attributes' names and kinds, looked up once: a chart has many tasks.
const std::vector<STaskAttribute>& TaskAttributes()
{
    static const std::vector<STaskAttribute> attributes = [] {
        const CProjectLocale& catalogue = GetFieldTable();
        std::vector<STaskAttribute> list;
        for (const int field : kTaskAttributeFields) {
            const int kind = catalogue.GetFieldType(field);
            list.push_back(
                {field, kind, CTaskFieldValues::ValueSlotOf(field, kind), XmlFieldName(field).toLatin1()});
        }
        return list;
    }();
    return attributes;
}

// Runs of attributes of one kind kept by slot: a task holds a few values
// among some two hundred fields, so the writer visits the slots it holds
// (in the attributes' order) instead of asking every field. Other
// attributes (the assignment and link texts) are visited always.
struct STaskAttributeRun
{
    int kind = -1;
    size_t begin = 0, end = 0;
    bool bySlot = false;
    std::uint64_t slots = 0;
    std::array<std::int8_t, 64> position{}; // of each slot's attribute after begin
};

const std::vector<STaskAttributeRun>& TaskAttributeRuns()
{
    static const std::vector<STaskAttributeRun> runs = [] {
        const std::vector<STaskAttribute>& attributes = TaskAttributes();
        const auto keptBySlot = [](const STaskAttribute& attribute) {
            return attribute.slot != CTaskFieldValues::kNoSlot && attribute.field != kResources &&
                   attribute.field != FieldId::ResourceNames &&
                   attribute.field != FieldId::UniqueIdPredecessors && attribute.slot < 64 &&
                   CTaskFieldValues().HeldSlots(attribute.kind) != ~std::uint64_t{0};
        };
        std::vector<STaskAttributeRun> list;
        for (size_t i = 0; i < attributes.size(); ++i) {
            const bool bySlot = keptBySlot(attributes[i]);
            if (list.empty() || list.back().kind != attributes[i].kind || list.back().bySlot != bySlot) {
                list.emplace_back();
                list.back().kind = attributes[i].kind;
                list.back().begin = i;
                list.back().bySlot = bySlot;
                list.back().position.fill(-1);
            }
            STaskAttributeRun& run = list.back();
            run.end = i + 1;
            const int slot = attributes[i].slot;
            if (!bySlot || slot < 0)
                continue; // a field that keeps no value never holds one
            if (run.position[static_cast<size_t>(slot)] >= 0 || i - run.begin > 127)
                run.bySlot = false; // two fields in one slot: visited one by one
            run.position[static_cast<size_t>(slot)] = static_cast<std::int8_t>(i - run.begin);
            run.slots |= std::uint64_t{1} << slot;
        }
        return list;
    }();
    return runs;
}

} // namespace

void CProjectXml::WriteTask(CProjectData& project, CXmlWriter& writer, int row, bool allValues)
{
    const CTaskFieldValues& task = *project.GetTask(row);
    static const CCurrencyFormat fileMoney; // costs in files never follow the project's own format
    const std::vector<STaskAttribute>& attributes = TaskAttributes();
    writer.StartElement(u"task");
    writer.WriteIntAttribute(QLatin1StringView("ID"), project.GetTaskID(row));
    writer.WriteUnsignedAttribute(QLatin1StringView("UniqueID"), project.GetTaskUID(row).Value());
    writer.WriteIntAttribute(QLatin1StringView("OutlineLevel"), project.GetOutlineLevel(row));
    const auto writeAttribute = [&](const STaskAttribute& attribute) {
        WriteTaskAttribute(project, task, writer, row, attribute, allValues, fileMoney);
    };
    // Every attribute in order when all are written, and for the top task,
    // whose name comes from the project.
    const bool everyAttribute = allValues || row == 0;
    for (const STaskAttributeRun& run : TaskAttributeRuns()) {
        if (everyAttribute || !run.bySlot) {
            for (size_t i = run.begin; i < run.end; ++i)
                writeAttribute(attributes[i]);
            continue;
        }
        std::uint64_t held = task.HeldSlots(run.kind) & run.slots;
        if (held == 0)
            continue;
        // The held slots' positions marked in a set of bits: read from the
        // lowest, they come in the attributes' order without a sort.
        std::uint64_t marked[2] = {0, 0};
        for (; held != 0; held &= held - 1) {
            const auto position =
                static_cast<unsigned>(run.position[static_cast<size_t>(std::countr_zero(held))]);
            marked[position / 64] |= std::uint64_t{1} << (position % 64);
        }
        for (size_t word = 0; word < 2; ++word)
            for (std::uint64_t rest = marked[word]; rest != 0; rest &= rest - 1)
                writeAttribute(
                    attributes[run.begin + word * 64 + static_cast<size_t>(std::countr_zero(rest))]);
    }
    writer.CloseStartTag(true);
}

void CProjectXml::WriteTaskAttribute(CProjectData& project, const CTaskFieldValues& task, CXmlWriter& writer,
                                     int row, const STaskAttribute& attribute, bool allValues,
                                     const CCurrencyFormat& fileMoney)
{
    const CNumberFormat& numbers = writer.GetNumberFormat();
    const int field = attribute.field;
    const QLatin1StringView name(attribute.name);
    if (field == FieldId::UniqueIdPredecessors) {
        // Most tasks' predecessors are unique ids alone: their digits go
        // straight into the file; others take the general text.
        char plain[256];
        const qsizetype length = project.PlainUniqueIdPredecessors(row, plain, sizeof plain);
        if (length >= 0) {
            if (allValues || length > 0)
                writer.WriteAsciiAttribute(name, QLatin1StringView(plain, length));
            return;
        }
    }
    if (field == kResources || field == FieldId::ResourceNames || field == FieldId::UniqueIdPredecessors) {
        QString text;
        if (field == kResources)
            text =
                ReplaceSeparator(task.GetText(kResources), AssignmentSeparator(), project.GetListSeparator());
        else if (field == FieldId::ResourceNames)
            text = project.Resources().FormatAssignmentText(task.GetText(kResources), numbers,
                                                            CResourceTable::Names);
        else
            text = project.FormatDependencyFieldAt(row, field, numbers, true);
        if (allValues || !text.isEmpty())
            writer.WriteAttribute(name, text);
        return;
    }
    // Most fields of most tasks hold nothing: those are passed over
    // without reading their values.
    if (!allValues && !(row == 0 && field == FieldId::Name) &&
        !task.HoldsValue(attribute.kind, attribute.slot))
        return;
    switch (attribute.kind) {
    case FieldKind::Text: {
        // The top task's name is the project's title.
        const QString text = row == 0 && field == FieldId::Name
                                 ? project.Summary().GetText(FieldId::ProjectTitle)
                                 : task.GetText(field);
        if (allValues || !text.isEmpty())
            writer.WriteAttribute(name, text);
        break;
    }
    case FieldKind::Percent:
        if (allValues || task.GetPercent(field) != 0)
            writer.WriteIntAttribute(name, task.GetPercent(field));
        break;
    case FieldKind::Duration:
    case FieldKind::Work: {
        const std::uint32_t packed =
            attribute.kind == FieldKind::Work ? task.GetWork(field) : task.GetDuration(field);
        if (allValues || CPackedDuration::FromPacked(static_cast<int>(packed)).HasAmount())
            writer.WriteDurationAttribute(name, static_cast<int>(packed));
        break;
    }
    case FieldKind::Cost: {
        // An invalid cost has no text to write.
        const COleCurrency cost = task.GetCostRef(field);
        if (cost.IsValid() && (allValues || cost.m_cur != 0))
            writer.WriteCurrencyAttribute(name, cost, fileMoney);
        break;
    }
    case FieldKind::Date: {
        // An invalid date has no text to write; a null one is "NA".
        const COleDateTime date = task.GetDateRef(field);
        if (date.IsValid() || (allValues && date.IsNull()))
            writer.WriteDateTimeAttribute(name, date);
        break;
    }
    case FieldKind::Flag:
        if (allValues || task.GetFlag(field))
            writer.WriteBoolAttribute(name, task.GetFlag(field));
        break;
    case FieldKind::Number: {
        // A number too small for four decimals is written as zero, and so never.
        // Most numbers are zero: those are not formatted at all.
        const double number = task.GetNumber(field);
        if (!allValues && number == 0)
            break;
        const QString text = numbers.FormatDouble(number);
        if (!text.isEmpty() && (allValues || text != u"0"))
            writer.WriteAttribute(name, text);
        break;
    }
    case FieldKind::List: {
        // The first word of a list is the value of a new task: never written.
        const int value = task.GetListValue(field);
        const CProjectLocale& catalogue = GetFieldTable();
        const QString word = value > 0
                                 ? catalogue.GetEnumText(numbers.Language(), catalogue.GetFieldSlot(field),
                                                         value, EnumStyle::Plain)
                                 : QString();
        if (!word.isEmpty())
            writer.WriteAttribute(name, word);
        break;
    }
    default:
        break;
    }
}

bool CProjectXml::ReadKeyAttribute(const CXmlReader& reader, QLatin1StringView name, CTaskKey& key)
{
    const char* raw = reader.GetAttributeUtf8(name);
    if (raw == nullptr)
        return false;
    // A key as the writer gives it, digits alone, is read from the bytes.
    std::uint64_t digits = 0;
    int length = 0;
    for (; raw[length] >= '0' && raw[length] <= '9' && length < 10; ++length)
        digits = digits * 10 + static_cast<std::uint64_t>(raw[length] - '0');
    if (length > 0 && raw[length] == '\0') {
        if (digits >= CTaskKey::kNone)
            return false;
        key = CTaskKey(static_cast<std::uint32_t>(digits));
        return true;
    }
    const CUtf8View text(raw);
    const QStringView trimmed = text.View().trimmed();
    bool ok = false;
    const qulonglong value = trimmed.toULongLong(&ok);
    if (!ok || trimmed.startsWith(QLatin1Char('+')) || value >= CTaskKey::kNone)
        return false;
    key = CTaskKey(static_cast<std::uint32_t>(value));
    return true;
}

int CProjectXml::StartTask(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    int id = 0;
    const bool hasId = reader.GetIntAttribute(QLatin1StringView("ID"), id);
    CTaskKey key;
    // A key with its top bit set cannot be named in a link: it is no key of a file.
    const bool hasKey = ReadKeyAttribute(reader, QLatin1StringView("UniqueID"), key) &&
                        (key == CTaskKey(0) || key.IsReferable());
    if (!hasKey && reader.GetAttribute(u"UniqueID"))
        reader.Warning(QStringLiteral("<task> ID %1: the unique id \"%2\" is no task key; the task was given a new one")
                           .arg(id)
                           .arg(reader.GetAttribute(u"UniqueID").value_or(QString())));
    int level = 1;
    const bool hasLevel = reader.GetIntAttribute(QLatin1StringView("OutlineLevel"), level);
    if (project.GetTaskCount() == 0) {
        // Row 0 is always the project's top task.
        project.AddTask(0, CTaskKey(0), 0);
        project.GetTask(0)->SetFlag(FieldId::Summary, true);
    }

    // ID 0 describes the project's top task, which every model holds.
    if (hasId && id == 0) {
        CTaskFieldValues& top = *project.GetTask(0);
        top.SetSourcePosition(-1);
        project.SetTaskID(0, 0);
        if (hasKey && key != project.GetTaskUID(0)) {
            if (project.FindTaskByUID(key))
                reader.Warning(QStringLiteral("<task> ID 0: the unique id %1 is another task's; the top task "
                                              "keeps its own")
                                   .arg(KeyText(key)));
            else
                project.SetTaskUID(0, key);
        }
        if (hasLevel && level != 0)
            reader.Warning(QStringLiteral("<task> ID 0: the top task's outline level is 0, not %1").arg(level));
        return 0;
    }

    const int row = project.GetTaskCount();
    if (!hasId || id < 1) {
        if (hasId)
            reader.Warning(QStringLiteral("<task> ID %1: IDs start at 1; the task is numbered %2").arg(id).arg(row));
        id = row;
    }
    // Levels step down by any amount but up by one at most, and only row 0
    // is at level 0.
    const int highest = std::max(project.GetOutlineLevel(row - 1), 0) + 1;
    const int clipped = std::clamp(level, 1, highest);
    if (clipped != level)
        reader.Warning(QStringLiteral("<task> ID %1: the outline level %2 cannot follow the task before; it is %3")
                           .arg(id)
                           .arg(level)
                           .arg(clipped));
    // Key 0 stands for the project's top task wherever keys are compared.
    // The task that declared an id first keeps it, so that links and
    // outline lists name it; a later one, and one that declared none, waits
    // for a key that no task of the file declares.
    const bool taken = hasKey && (key == CTaskKey(0) || project.FindTaskByUID(key));
    if (taken)
        reader.Warning(
            QStringLiteral("<task> row %1 \"%2\": the unique id %3 is another task's; the task was "
                           "given a new one")
                .arg(row)
                .arg(reader.GetAttribute(XmlFieldName(FieldId::Name)).value_or(QString()), KeyText(key)));
    if (hasKey && !taken)
        return project.AddTask(id, key, clipped);
    const CTaskKey standIn(CProjectXmlReadState::kFirstStandInKey +
                           static_cast<std::uint32_t>(state.standInKeys.size()));
    state.standInKeys.push_back({standIn, hasKey ? key.KeyBase() : 0});
    // A stand-in moves no id counter.
    const std::uint32_t next = project.GetNextTaskId();
    const int added = project.AddTask(id, standIn, clipped);
    project.SetNextTaskId(next);
    return added;
}

void CProjectXml::SettleStandInKeys(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    // Every id of the file is known now: the next free keys are no task's.
    for (const CProjectXmlReadState::SStandInKey& standIn : state.standInKeys) {
        const int row = project.FindTaskIndex(standIn.key);
        if (row < 0)
            continue;
        // Nor a key that the outline lists name: they mean tasks of the file.
        CTaskKey key = project.NewTaskKey(standIn.keyBase);
        for (int tries = project.CollapsedKeys().Count() + project.HiddenKeys().Count();
             tries > 0 && !key.IsNone() &&
             (project.CollapsedKeys().Contains(key) || project.HiddenKeys().Contains(key));
             --tries)
            key = project.NewTaskKey(standIn.keyBase);
        if (key.IsNone() || project.CollapsedKeys().Contains(key) || project.HiddenKeys().Contains(key)) {
            reader.Warning(
                QStringLiteral("<task> row %1: no unique id is left for the task; it was left out").arg(row));
            project.RemoveTasksAt(row, 1);
            project.RemoveTaskByUID(standIn.key);
            continue;
        }
        project.SetTaskUID(row, key);
        for (CProjectXmlReadState::SLinkText& text : state.predecessorTexts)
            if (text.key == standIn.key)
                text.key = key;
    }
    state.standInKeys.clear();
}

void CProjectXml::ReadTask(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    const int row = StartTask(project, reader, state);
    if (row < 0)
        return;
    project.SetCurrentRow(row);
    ReadTaskValues(project, reader, row, state);
}

void CProjectXml::ReadTaskValues(CProjectData& project, CXmlReader& reader, int row, CProjectXmlReadState& state)
{
    CTaskFieldValues& task = *project.GetTask(row);
    const CProjectLocale& catalogue = GetFieldTable();
    const int id = project.GetTaskID(row);
    const COleDateTime eightOClock = CScheduleSettings::TimeOfDay(8, 0);
    const int zeroDays = CPackedDuration(0, DurationUnit::Days).Packed();
    const int zeroHours = CPackedDuration(0, DurationUnit::Hours).Packed();
    CTaskValueBatch batch(task);
    for (int index = 0; index < reader.GetAttributeCount(); ++index) {
        const CProjectXmlReadState::SAttributeField& attribute =
            TaskFieldOfAttribute(state, reader.GetAttributeNameUtf8(index));
        const int field = attribute.field;
        if (field < 0)
            continue;
        // The name is the field's own; it and the value are made texts only
        // where the field keeps one or a warning quotes it.
        const auto name = [field] { return XmlFieldName(field); };
        const char* const raw = reader.GetAttributeValueUtf8(index);
        std::optional<QString> value;
        const auto text = [&value, raw]() -> const QString& {
            if (!value)
                value = Utf8ToString(raw, qstrlen(raw));
            return *value;
        };
        if (field == kResources) {
            task.SetText(kResources,
                         ReplaceSeparator(text(), project.GetListSeparator(), AssignmentSeparator()));
            continue;
        }
        if (field == FieldId::UniqueIdPredecessors) {
            CProjectXmlReadState::SLinkText link;
            link.key = project.GetTaskUID(row);
            if (!ReadPlainIds(raw, project.GetListSeparator(), state.plainPredecessorIds, link))
                link.text = text();
            state.predecessorTexts.push_back(std::move(link));
            continue;
        }
        if (field == FieldId::ResourceNames) {
            QString stored;
            if (reader.GetAttributeUtf8(XmlFieldName(kResources)) != nullptr)
                continue;
            if (project.Resources().FormatResourceAssignments(text(), stored, project.ImportNumberFormat(),
                                                              project.GetListSeparator(), true))
                task.SetText(kResources, stored);
            else
                WarnValue(reader, id, name(), text(), "the task was given no resources");
            continue;
        }
        bool read = true;
        const char* outcome = "it was left as it was";
        switch (attribute.kind) {
        case FieldKind::Text:
            batch.AddText(field, state.taskTexts.Text(field, raw));
            break;
        case FieldKind::Flag: {
            bool flag = false;
            reader.ReadBoolValue(raw, flag);
            task.SetFlag(field, flag);
            break;
        }
        case FieldKind::Date: {
            // A task date written without a time is at 08:00, whatever the
            // project's default times (those are for typed dates).
            COleDateTime date;
            read = reader.ReadDateValue(raw, date, eightOClock);
            if (read)
                batch.AddDate(field, date);
            break;
        }
        case FieldKind::Duration:
        case FieldKind::Work: {
            const bool work = attribute.kind == FieldKind::Work;
            int packed = work ? zeroHours : zeroDays;
            read = reader.ReadDurationValue(raw, packed, packed);
            if (read && CPackedDuration::FromPacked(packed).Amount() < 0 && !MayBeNegative(field)) {
                WarnValue(reader, id, name(), text(), outcome, "cannot be negative");
                continue;
            }
            if (!read) {
                packed = work ? zeroHours : zeroDays;
                outcome = "it is zero";
            }
            if (work)
                task.SetWork(field, static_cast<std::uint32_t>(packed));
            else
                task.SetDuration(field, static_cast<std::uint32_t>(packed));
            break;
        }
        case FieldKind::Cost: {
            COleCurrency cost;
            read = reader.GetCurrencyAttribute(name(), cost);
            if (read)
                task.SetCost(field, cost);
            break;
        }
        case FieldKind::Integer: {
            int number = 0;
            read = reader.GetIntAttribute(name(), number);
            if (read)
                task.SetInt(field, number);
            break;
        }
        case FieldKind::Number: {
            // The whole text is the number: "12abc" is none, and so is
            // "1e6", as numbers are written without exponents.
            double number = 0;
            read = reader.GetNumberFormat().ParseDoubleStrict(text(), number);
            if (read)
                task.SetNumber(field, number);
            break;
        }
        case FieldKind::List: {
            int listValue = 0;
            read = catalogue.ParseEnumText(reader.GetNumberFormat().Language(), catalogue.GetFieldSlot(field),
                                           text(), listValue);
            if (read)
                task.SetListValue(field, listValue);
            break;
        }
        case FieldKind::Percent: {
            int percent = 0;
            read = reader.GetPercentAttribute(name(), percent, INT_MIN, 100);
            if (read)
                task.SetPercent(field, percent);
            break;
        }
        default:
            break; // kinds a task does not store
        }
        if (!read)
            WarnValue(reader, id, name(), text(), outcome);
    }
    batch.SetAll();
}
