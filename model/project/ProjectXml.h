#pragma once

#include "model/project/ProjectData.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <unordered_map>
#include <vector>

class CXmlReader;
class CXmlWriter;

// The state of one <proj> element while it is read: which list element is
// open, and what can only be settled once every task is known (links name
// tasks further down the file, the outline's positions name rows).
struct CProjectXmlReadState
{
    enum class List { None, Fields, Borders, Subprojects, Tasks, Outline };

    struct SLinkText
    {
        CTaskKey key;
        QString text;
    };

    List list = List::None;
    int endDepth = 0; // the reader's depth at </proj>
    std::vector<SLinkText> predecessorTexts;
    // The task field of each attribute name met, by the parser's pointer to
    // the name (the parser keeps one copy of each name); the name is kept
    // to tell a reused pointer.
    struct SAttributeField
    {
        QByteArray name;
        int field = -1;
    };
    std::unordered_map<const char*, SAttributeField> taskAttributeFields;
    std::optional<int> current;
    std::optional<int> focus;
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

    // At </proj>: the links of the tasks read, the outline positions.
    static void FinishTasks(CProjectData& project, CXmlReader& reader, CProjectXmlReadState& state);

    // A task key written as an unsigned decimal ("4194305"); false for any
    // other text and for the key that means none.
    static bool ReadKeyAttribute(const CXmlReader& reader, QStringView name, CTaskKey& key);
    static QString KeyText(CTaskKey key) { return QString::number(key.Value()); }

private:
    static void WriteTask(CProjectData& project, CXmlWriter& writer, int row, bool allValues);
    static void ReadTaskValues(CProjectData& project, CXmlReader& reader, int row, CProjectXmlReadState& state);
    static int StartTask(CProjectData& project, CXmlReader& reader);
};
