#pragma once

#include "model/project/ProjectData.h"
#include "model/xml/RepeatedTexts.h"

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class CCurrencyFormat;
class CTaskFieldValues;
class CXmlReader;
class CXmlWriter;
struct STaskAttribute;

// The state of one <proj> element while it is read: which list element is
// open, and what can only be settled once every task is known (links name
// tasks further down the file, the outline's positions name rows).
struct CProjectXmlReadState
{
    enum class List { None, Fields, Borders, Subprojects, Tasks, TaskCalendars, Outline };

    // A task's "UniqueIDPredecessors": its text, or, when the text is unique
    // ids alone as the writer gives them, idCount ids from firstId in
    // plainPredecessorIds (no text made for most tasks of a chart).
    struct SLinkText
    {
        CTaskKey key;
        QString text;
        bool plain = false;
        std::uint32_t firstId = 0;
        std::uint32_t idCount = 0;
    };

    // A task whose unique id an earlier task holds: it stands under a key
    // that no file can hold until every task is read, and then takes a key
    // that none of them declared (a later task may declare the next free one).
    struct SStandInKey
    {
        CTaskKey key;
        std::uint32_t keyBase = 0; // of the id it declared
    };
    static constexpr std::uint32_t kFirstStandInKey = 0x80000000u; // not referable: files cannot hold it

    List list = List::None;
    int endDepth = 0;   // the reader's depth at </proj>
    bool ended = false; // </proj> was read; the rest waits for the end of the file
    std::vector<SLinkText> predecessorTexts;
    std::vector<std::uint32_t> plainPredecessorIds;
    std::vector<SStandInKey> standInKeys;
    // The task field of each attribute name met and the field's kind, by
    // the parser's pointer to the name (the parser keeps one copy of each
    // name); the name is kept to tell a reused pointer. The field is -1 for
    // a name that gives a task no value.
    struct SAttributeField
    {
        QByteArray name;
        int field = -1;
        int kind = -1;
    };
    std::unordered_map<const char*, SAttributeField> taskAttributeFields;
    // The tasks' text values read so far, shared where they repeat.
    CRepeatedTexts taskTexts;
    std::optional<int> current;
    std::optional<int> focus;
    // The task calendar being read (its number, 0 for none or one left
    // out), whether it had its <calendar>, and the tasks each names, settled
    // once every task is known.
    int taskCalendar = 0;
    bool taskCalendarRead = false;
    // Per taken name, the number its next renamed namesake tries first.
    QHash<QString, int> taskCalendarNextNumber;
    struct SCalendarTask
    {
        CTaskKey key;
        int calendar = 0;
    };
    std::vector<SCalendarTask> calendarTasks;
};

// The parts of the project element, written and read on behalf of
// CProjectData (whose members they reach as a friend). Element by element:
//
//     <proj ListSeperator="," DefaultDurationUnits="days" ... NADate="">
//         <calendar> ... </calendar>
//         <currency symbol="$" .../>
//         <summary ScheduleFromStart="yes" ... Start="2024-03-04T08:00"/>
//         <fields> <field name="Text1" title="Supplier"/> </fields>
//         <borders> <border name="Critical Task" title="Urgent"/> </borders>
//         <DataSource path="..."/>                     linked saves only
//         <resources> <resource id="1" uid="1" name="Ann" initials="A"/> </resources>
//         <subprojects> <subproject path="..." name="b" keyBase="4194304" outlineOffset="1"/> </subprojects>
//         <tasks> <task ID="1" UniqueID="1" OutlineLevel="1" Name="Design" .../> </tasks>
//         <taskcalendars> <taskcalendar name="Seven days"> <calendar>...</calendar>
//             <calendartask uid="3"/> </taskcalendar> </taskcalendars>   tasks on calendars of their own
//         <outline current="1"> <collapse uid="3"/> <hidden uid="9"/> </outline>
//     </proj>
//
// Subproject records travel in <subprojects>: the links between projects
// name their tasks by the record's path, so a chart reopened without them
// would lose those links.
class CProjectXml
{
public:
    // <proj>'s attributes: list separator, default units, conversion, times.
    // Both hand the conversion to the writer or reader for what follows.
    static void WriteSettings(const CProjectData& project, CXmlWriter& writer);
    static void ReadSettings(CProjectData& project, CXmlReader& reader);

    static void WriteSummary(const CProjectData& project, CXmlWriter& writer, bool allValues);
    static void ReadSummary(CProjectData& project, CXmlReader& reader);

    static void WriteFields(const CProjectData& project, CXmlWriter& writer);
    static void ReadField(CProjectData& project, CXmlReader& reader);
    static void WriteBorders(const CProjectData& project, CXmlWriter& writer);
    static void ReadBorder(CProjectData& project, CXmlReader& reader);
    static void WriteDataSource(const CProjectData& project, CXmlWriter& writer);
    static void ReadDataSource(CProjectData& project, CXmlReader& reader);
    static void WriteSubprojects(const CProjectData& project, CXmlWriter& writer);
    static void ReadSubproject(CProjectData& project, CXmlReader& reader);
    static void WriteOutline(const CProjectData& project, CXmlWriter& writer);
    static void ReadOutline(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);
    static void ReadOutlineKey(CProjectData& project, CXmlReader& reader, QStringView name);

    // Every task in display order; the current task stays as it was.
    static void WriteTasks(CProjectData& project, CXmlWriter& writer, bool allValues);
    static void ReadTask(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);

    // The calendars of tasks that work in their own (ProjectXmlTaskCalendars.cpp).
    static void WriteTaskCalendars(const CProjectData& project, CXmlWriter& writer);
    static void ReadTaskCalendar(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);
    static void ReadTaskCalendarCalendar(CProjectData& project, CXmlReader& reader,
                                         CProjectXmlReadState& state);
    static void EndTaskCalendar(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);
    static void ReadCalendarTask(CXmlReader& reader, CProjectXmlReadState& state);
    // Puts the tasks named on their calendars once every task is known;
    // an entry naming no task, or a task named twice, is reported.
    static void FinishTaskCalendars(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);

    // Gives the tasks that stand under a stand-in key their own keys.
    static void SettleStandInKeys(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);
    // At </proj>: the links of the tasks read, the outline positions.
    static void FinishTasks(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);
    // The links of one task's "UniqueIDPredecessors"; each entry refused is
    // reported with what it did wrong.
    static void ReadLinkText(CProjectData& project, CXmlReader& reader, const CProjectXmlReadState& state,
                             const CProjectXmlReadState::SLinkText& text);

    // A task key written as an unsigned decimal ("4194305"); false for any
    // other text and for the key that means none.
    static bool ReadKeyAttribute(const CXmlReader& reader, QLatin1StringView name, CTaskKey& key);
    static QString KeyText(CTaskKey key) { return QString::number(key.Value()); }

private:
    static void WriteTask(CProjectData& project, CXmlWriter& writer, int row, bool allValues);
    // One attribute of a task, left out when it holds nothing (unless
    // allValues); costs in fileMoney's form.
    static void WriteTaskAttribute(CProjectData& project, const CTaskFieldValues& task, CXmlWriter& writer,
                                   int row, const STaskAttribute& attribute, bool allValues,
                                   const CCurrencyFormat& fileMoney);
    static void ReadTaskValues(CProjectData& project, CXmlReader& reader, int row, CProjectXmlReadState& state);
    static int StartTask(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);
};
