// The project element of the chart file: its children in order, and the
// model as the handler that reads them.
#include "model/project/ProjectXml.h"

#include "model/fields/FieldIds.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <algorithm>
#include <span>

namespace {

using List = CProjectXmlReadState::List;

// The list elements: their children count only inside them.
struct SListElement
{
    QStringView list;
    List state;
};

// What a refused entry of a dependency text did wrong.
QString LinkEntryFaultText(CProjectData::LinkEntryFault fault)
{
    // There is no default case, so a compiler that checks switches over enums can point out an
    // enumerator added without its text.
    switch (fault) {
    case CProjectData::LinkEntryFault::Unreadable:
        return QStringLiteral("cannot be read or holds a lag too long to store");
    case CProjectData::LinkEntryFault::NoTask:
        return QStringLiteral("names no task of the chart");
    case CProjectData::LinkEntryFault::TopTask:
        return QStringLiteral("would link the project's top task, which takes no links");
    case CProjectData::LinkEntryFault::SameTask:
        return QStringLiteral("names the task itself");
    case CProjectData::LinkEntryFault::Linked:
        return QStringLiteral("joins two tasks that are linked already");
    }
    // Reached only by a value that is none of the enumerators; the warning then carries no
    // explanation after the entry.
    return {};
}

// One table serves both callbacks: a start tag found here sets the open list, and the matching end
// tag closes it. A new list element needs its row here as well as a branch in
// OnProjectXmlElementStart for its children.
constexpr SListElement kLists[] = {
    {u"fields", List::Fields},
    {u"borders", List::Borders},
    {u"subprojects", List::Subprojects},
    {u"tasks", List::Tasks},
    {u"taskcalendars", List::TaskCalendars},
    {u"outline", List::Outline},
};

} // namespace

// WriteSettings has to run between StartElement and CloseStartTag, since it writes attributes of
// the still open tag. It also has to come before everything else because it gives the writer the
// duration conversion that the later parts are written with.
bool CProjectData::WriteProjectXml(CXmlWriter& writer, bool linkedSave, bool allValues)
{
    writer.StartElement(u"proj");
    CProjectXml::WriteSettings(*this, writer);
    writer.CloseStartTag(false);
    m_calendar.WriteXml(writer);
    writer.StartElement(u"currency");
    m_currencyFormat.WriteXml(writer);
    writer.CloseStartTag(true);
    CProjectXml::WriteSummary(*this, writer, allValues);
    CProjectXml::WriteFields(*this, writer);
    CProjectXml::WriteBorders(*this, writer);
    if (linkedSave) {
        CProjectXml::WriteDataSource(*this, writer);
        // A live link gives the tasks, resources and outline again on opening.
        if (m_linkActive)
            return writer.EndElement(u"proj");
    }
    // A linked save gets this far only when its link is not active. It then still writes the
    // resources, unless the link's kind says that they come from the source.
    if (!linkedSave || m_linkKind != LinkKind::ResourcesFromSource)
        m_resources.WriteXml(writer, allValues);
    // A linked save holds no tasks here, yet the outline below is still written: its rows and keys
    // are kept for the tasks that the source will supply.
    if (!linkedSave) {
        CProjectXml::WriteSubprojects(*this, writer);
        CProjectXml::WriteTasks(*this, writer, allValues);
        CProjectXml::WriteTaskCalendars(*this, writer);
    }
    CProjectXml::WriteOutline(*this, writer);
    return writer.EndElement(u"proj");
}

// Begins a read while the reader stands on the proj start tag. Outline, roll-ups, titles,
// selection and task calendars are emptied first, because the parts read later only add to them or
// set what the file names; anything left over would mix with the new chart. The state made here
// lives until FinishProjectXmlRead.
void CProjectData::ReadProjectXmlAttributes(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_xmlRead = std::make_unique<CProjectXmlReadState>();
    // The depth at the end tag is one more than the depth seen here: if GetDepth() gives 1 now,
    // the proj end tag is the one met at depth 2.
    m_xmlRead->endDepth = reader.GetDepth() + 1;
    m_calendarRead = false;
    m_taskCalendars.Clear();
    // Minus one means that no position is waiting; ApplyPendingOutlinePositions tests for it.
    m_pendingCurrent = m_pendingFocus = -1;
    m_viewState.ClearOutline();
    ClearFieldRollups();
    m_fieldTitles.Clear();
    m_fieldTitles.ClearColumnTitles();
    ClearSelection();
    CProjectXml::ReadSettings(*this, reader);
}

void CProjectData::OnProjectXmlElementStart(CXmlReader& reader, QStringView name)
{
    // Without a state no project element is being read, so there is nothing to assign the element
    // to.
    if (!m_xmlRead)
        return;
    CProjectXmlReadState& state = *m_xmlRead;
    // List names are tested before all others, and whichever list was open is simply replaced:
    // lists do not nest. Only the outline has attributes of its own to read at this point.
    for (const SListElement& list : kLists) {
        if (name == list.list) {
            state.list = list.state;
            if (list.state == List::Tasks) {
                // Task values are read in the file forms, whatever the
                // formats of imported text were.
                m_importCurrencyFormat.SetDefaults();
                m_importNumberFormat.SetDefaults();
            } else if (list.state == List::Outline) {
                CProjectXml::ReadOutline(*this, reader, state);
            }
            return;
        }
    }
    // Each child name counts only while its own list is open. A task element outside the tasks
    // list fails these tests and falls through to the resource reader at the end of the chain.
    if (name == u"field" && state.list == List::Fields)
        CProjectXml::ReadField(*this, reader);
    else if (name == u"border" && state.list == List::Borders)
        CProjectXml::ReadBorder(*this, reader);
    else if (name == u"subproject" && state.list == List::Subprojects)
        CProjectXml::ReadSubproject(*this, reader);
    else if (name == u"task" && state.list == List::Tasks)
        CProjectXml::ReadTask(*this, reader, state);
    else if (state.list == List::TaskCalendars) {
        // This branch takes every name while the task calendars are open, and it stands before the
        // test for the project's calendar. That order keeps a calendar inside a taskcalendar from
        // being read over the project's own.
        if (name == u"taskcalendar")
            CProjectXml::ReadTaskCalendar(*this, reader, state);
        else if (name == u"calendar")
            CProjectXml::ReadTaskCalendarCalendar(*this, reader, state);
        else if (name == u"calendartask")
            CProjectXml::ReadCalendarTask(reader, state);
    } else if ((name == u"collapse" || name == u"hidden") && state.list == List::Outline)
        CProjectXml::ReadOutlineKey(*this, reader, name);
    else if (name == u"calendar") {
        // Remembered for CalculateReadSchedule, which treats a chart without a project calendar
        // differently. A calendar inside the task calendars does not set it.
        m_calendarRead = true;
        m_calendar.Begin(reader);
    } else if (name == u"currency")
        m_currencyFormat.ReadXml(reader);
    else if (name == u"summary")
        CProjectXml::ReadSummary(*this, reader);
    else if (name == u"DataSource")
        CProjectXml::ReadDataSource(*this, reader);
    else
        m_resources.ReadXmlElement(reader, name);
}

void CProjectData::OnProjectXmlElementEnd(CXmlReader& reader, QStringView name)
{
    if (!m_xmlRead)
        return;
    CProjectXmlReadState& state = *m_xmlRead;
    // A list is closed only by its own end tag; the end of another list leaves the open one as it
    // is.
    for (const SListElement& list : kLists)
        if (name == list.list && state.list == list.state)
            state.list = List::None;
    if (name == u"taskcalendar" && state.list == List::TaskCalendars)
        CProjectXml::EndTaskCalendar(*this, reader, state);
    // The name alone is not enough: a proj end tag at another depth is not the end of this
    // element.
    if (name != u"proj" || reader.GetDepth() != state.endDepth)
        return;
    // The order matters here: FinishTasks needs the complete task list, and it can still report
    // through the reader. The state is kept after the handler is popped, as the current row and
    // the schedule wait for FinishProjectXmlRead.
    CProjectXml::FinishTasks(*this, reader, state);
    state.ended = true;
    reader.PopHandler();
}

void CProjectData::FinishProjectXmlRead(CReadContext& report)
{
    // If the end tag was never reached, the half-filled state is dropped, and neither a schedule
    // nor a current row is made from it.
    if (!m_xmlRead || !m_xmlRead->ended) {
        m_xmlRead.reset();
        return;
    }
    // Moved into a local, so that m_xmlRead is already null during the calculation and the element
    // callbacks would do nothing.
    const std::unique_ptr<CProjectXmlReadState> state = std::move(m_xmlRead);
    if (!IsLinked())
        CalculateReadSchedule(report);
    // The row is tested against the task count once more. With 5 tasks, 0 to 4 are taken; a
    // missing position, or one that FinishTasks reset, gives -1 for no current row.
    const int current = state->current.value_or(-1);
    m_currentRow = current >= 0 && current < GetTaskCount() ? current : -1;
}

void CProjectData::CalculateReadSchedule(CReadContext& report)
{
    // A file without a calendar comes from a version that kept the cost
    // alone; the calculation turns it into fixed cost.
    CalculateSchedule(!m_calendarRead, &report);
    RecalculateRollups();
}

void CProjectXml::FinishTasks(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    // Links name tasks anywhere in the file, so they are made once all are
    // read. A task that stands under a stand-in key gets its own key after
    // the other tasks' links are made, so that none of them takes it for a
    // task it named, and its own links follow. The table makes room for
    // them all first.
    qsizetype entries = 0;
    // Counts the links that may come, as an upper estimate. With a comma as separator, "3,5,7" has
    // two separators and counts as three entries; a plain text already knows its number.
    for (const CProjectXmlReadState::SLinkText& text : state.predecessorTexts)
        entries += text.plain ? text.idCount : text.text.count(project.GetListSeparator()) + 1;
    // The cap of 16777216 keeps the sum within an int. It limits the room asked for, not the
    // entries read below.
    project.ReserveLinks(static_cast<int>(std::min<qsizetype>(entries, 1 << 24)));
    std::vector<CProjectXmlReadState::SLinkText> later;
    for (CProjectXmlReadState::SLinkText& text : state.predecessorTexts) {
        if (text.key.Value() >= CProjectXmlReadState::kFirstStandInKey && !text.key.IsNone())
            later.push_back(std::move(text));
        else
            ReadLinkText(project, reader, state, text);
    }
    // Only the postponed texts go back into the state before the keys are settled. ReadLinkText
    // finds its task by the text's key, so text and task have to agree on the key by the time the
    // second loop runs.
    state.predecessorTexts = std::move(later);
    SettleStandInKeys(project, reader, state);
    for (const CProjectXmlReadState::SLinkText& text : state.predecessorTexts)
        ReadLinkText(project, reader, state, text);
    // The ids can go only now, because plain texts of both rounds refer to them by index.
    state.predecessorTexts.clear();
    state.plainPredecessorIds.clear();
    FinishTaskCalendars(project, reader, state);

    // A linked chart's rows come from its plan after opening: positions past
    // the rows read are no fault there, but are not kept either.
    const auto checkRow = [&](std::optional<int>& row, void (CProjectData::*keepPending)(int),
                              QStringView name) {
        // With 10 rows, position 9 is kept. Position 12 becomes pending in a linked chart and is
        // reported in any other; a negative one is reported in both. Whatever is not kept is
        // reset, so later steps see no position at all.
        if (!row || (*row >= 0 && *row < project.GetTaskCount()))
            return;
        if (project.IsLinked() && *row >= 0)
            (project.*keepPending)(*row);
        else
            reader.Warning(
                QStringLiteral("<outline>: %1 %2 is not a row of the chart; it was left out").arg(name).arg(*row));
        row.reset();
    };
    checkRow(state.current, &CProjectData::SetPendingCurrentRow, u"current");
    checkRow(state.focus, &CProjectData::SetPendingFocusRow, u"focus");
    // The focus is set here, while the current row waits for FinishProjectXmlRead, which sets it
    // after the schedule calculation.
    if (state.focus)
        project.SetFocusTask(*state.focus);
}

void CProjectXml::ReadLinkText(CProjectData& project, CXmlReader& reader, const CProjectXmlReadState& state,
                               const CProjectXmlReadState::SLinkText& text)
{
    // The text was stored with a key and not a row, so the row is looked up now that all tasks are
    // there. A key that finds no task ends the work without a report.
    const int row = project.FindTaskIndex(text.key);
    if (row < 0)
        return;
    std::vector<CProjectData::SLinkEntryFault> faults;
    // A plain text is a slice of the shared id list: firstId 4 with idCount 2 means the elements 4
    // and 5. Both ways fill the same list of faults, so they are reported alike.
    if (text.plain)
        project.ReadPredecessorIds(row,
                                   std::span(state.plainPredecessorIds).subspan(text.firstId, text.idCount),
                                   reader.GetNumberFormat(), faults);
    else
        project.ReadPredecessorText(row, text.text, reader.GetNumberFormat(), faults);
    // The entry and its fault text go in through one arg call. Separate calls would take a "%3"
    // inside the entry for a placeholder.
    for (const CProjectData::SLinkEntryFault& fault : faults)
        reader.Warning(
            QStringLiteral("<task> ID %1: the predecessor \"%2\" of UniqueIDPredecessors %3; it was left "
                           "out")
                .arg(project.GetTaskID(row))
                .arg(fault.entry, LinkEntryFaultText(fault.fault)));
}

// The count is added to the links already present, so a caller passes only what it is about to
// add.
void CProjectData::ReserveLinks(int count)
{
    m_links.Reserve(m_links.Count() + count, GetTaskCount());
}

void CProjectData::ReadPredecessorText(int row, const QString& text, const CNumberFormat& format,
                                       std::vector<SLinkEntryFault>& faults)
{
    // The field id makes the numbers in the text count as unique ids and the links as predecessors
    // of the row.
    ParseLinkField(FieldId::UniqueIdPredecessors, text, row, m_links, false, m_listSeparator, format,
                   &faults);
}

// Rows can arrive after the outline was read, so this may be called repeatedly until they suffice.
// Both positions are applied together or not at all: with current 3 and focus 8 pending, 6 rows
// change nothing and return false, while 9 rows set both. A position of -1 passes the range test
// and is skipped below.
bool CProjectData::ApplyPendingOutlinePositions()
{
    if ((m_pendingCurrent < 0 && m_pendingFocus < 0) || m_pendingCurrent >= GetTaskCount() ||
        m_pendingFocus >= GetTaskCount())
        return false;
    if (m_pendingCurrent >= 0)
        m_currentRow = m_pendingCurrent;
    if (m_pendingFocus >= 0)
        SetFocusTask(m_pendingFocus);
    // Clearing both makes a further call return false instead of moving the user's current row
    // back.
    m_pendingCurrent = m_pendingFocus = -1;
    return true;
}
