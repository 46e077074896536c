// The <taskcalendars> element of the chart file: the calendars that tasks
// work in instead of the project's, each with the tasks that use it.
//
//     <taskcalendars>
//         <taskcalendar name="Seven days">
//             <calendar> ... </calendar>          as the project's <calendar>
//             <calendartask uid="3"/>
//             <calendartask uid="8"/>
//         </taskcalendar>
//     </taskcalendars>
//
// Written only when some task of the chart has a calendar of its own, so
// that every other chart is written as it always was.
#include "model/project/ProjectXml.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/UniqueName.h"

#include <algorithm>
#include <map>

namespace {

// A name for a calendar whose own is missing or taken: the name with the
// first free number after it, so that neither calendar nor its tasks are lost.
// The search goes on from where the last namesake's stopped (no name is freed
// while a chart is read), so that a file of many namesakes reads in linear time.
QString FreeName(const CTaskCalendars& calendars, const QString& name, QHash<QString, int>& nextNumber)
{
    const QString stem = name.isEmpty() ? QStringLiteral("Task calendar") : name;
    int& next = nextNumber[name];
    int number = std::max(next, name.isEmpty() ? 1 : 2);
    QString free =
        FirstFreeNumberedName(QStringLiteral("%1 (%2)"), stem, number, [&calendars](const QString& numbered) {
            return calendars.Find(numbered) != 0;
        });
    next = number + 1;
    return free;
}

} // namespace

void CProjectXml::WriteTaskCalendars(const CProjectData& project, CXmlWriter& writer)
{
    const CTaskCalendars& calendars = project.TaskCalendars();
    if (calendars.IsEmpty())
        return;
    // The calendars the chart's tasks use, each with its tasks in display
    // order; a deleted task's calendar kept for Undo is not written.
    std::map<int, std::vector<CTaskKey>> users;
    for (int row = 1; row < project.GetTaskCount(); ++row) {
        const CTaskKey key = project.GetTaskUID(row);
        if (const int number = calendars.NumberOf(key); number != 0)
            users[number].push_back(key);
    }
    if (users.empty())
        return;
    writer.StartElement(u"taskcalendars");
    writer.CloseStartTag(false);
    for (const auto& [number, keys] : users) {
        writer.StartElement(u"taskcalendar");
        writer.WriteAttribute(u"name", calendars.Name(number));
        writer.CloseStartTag(false);
        calendars.Calendar(number).WriteXml(writer);
        for (const CTaskKey key : keys) {
            writer.StartElement(u"calendartask");
            writer.WriteAttribute(u"uid", KeyText(key));
            writer.CloseStartTag(true);
        }
        writer.EndElement(u"taskcalendar");
    }
    writer.EndElement(u"taskcalendars");
}

void CProjectXml::ReadTaskCalendar(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    CTaskCalendars& calendars = project.TaskCalendars();
    QString name;
    reader.GetStringAttribute(u"name", name);
    QString kept = name;
    if (name.isEmpty() || calendars.Find(name) != 0) {
        kept = FreeName(calendars, name, state.taskCalendarNextNumber);
        reader.Warning(
            name.isEmpty()
                ? QStringLiteral("<taskcalendar>: no name; it was read as \"%1\"").arg(kept)
                : QStringLiteral("<taskcalendar> \"%1\": a calendar of this name was read already; "
                                 "this one was read as \"%2\"")
                      .arg(name, kept));
    }
    state.taskCalendar = calendars.Add(kept, CCalendar());
    state.taskCalendarRead = false;
    if (state.taskCalendar == 0)
        reader.Warning(
            QStringLiteral("<taskcalendar> \"%1\": the chart holds %2 task calendars already; its tasks "
                           "work in the project's calendar")
                .arg(kept)
                .arg(CTaskCalendars::kMaxCalendars));
}

void CProjectXml::ReadTaskCalendarCalendar(CProjectData& project, CXmlReader& reader,
                                           CProjectXmlReadState& state)
{
    if (state.taskCalendar == 0)
        return;
    state.taskCalendarRead = true;
    project.TaskCalendars().Calendar(state.taskCalendar).Begin(reader);
}

void CProjectXml::EndTaskCalendar(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    if (state.taskCalendar != 0 && !state.taskCalendarRead)
        reader.Warning(
            QStringLiteral("<taskcalendar> \"%1\": no <calendar>; its tasks work the standard week")
                .arg(project.TaskCalendars().Name(state.taskCalendar)));
    state.taskCalendar = 0;
}

void CProjectXml::ReadCalendarTask(CXmlReader& reader, CProjectXmlReadState& state)
{
    if (state.taskCalendar == 0)
        return;
    CTaskKey key;
    if (!ReadKeyAttribute(reader, QLatin1StringView("uid"), key)) {
        reader.Warning(QStringLiteral("<calendartask>: \"%1\" is no task key; the element was left out")
                           .arg(reader.GetAttribute(u"uid").value_or(QString())));
        return;
    }
    state.calendarTasks.push_back({key, state.taskCalendar});
}

void CProjectXml::FinishTaskCalendars(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state)
{
    CTaskCalendars& calendars = project.TaskCalendars();
    for (const CProjectXmlReadState::SCalendarTask& use : state.calendarTasks) {
        // A linked chart's tasks come from its plan after opening.
        if (!project.IsLinked() && project.FindTaskIndex(use.key) < 0) {
            reader.Warning(QStringLiteral("<calendartask uid=\"%1\"> of \"%2\": names no task of the chart; "
                                          "the element was left out")
                               .arg(KeyText(use.key), calendars.Name(use.calendar)));
            continue;
        }
        if (const int earlier = calendars.NumberOf(use.key); earlier != 0) {
            reader.Warning(
                QStringLiteral("<calendartask uid=\"%1\"> of \"%2\": the task works in \"%3\" already; "
                               "it stays there")
                    .arg(KeyText(use.key), calendars.Name(use.calendar), calendars.Name(earlier)));
            continue;
        }
        calendars.Assign(use.key, use.calendar);
    }
    state.calendarTasks.clear();
}
