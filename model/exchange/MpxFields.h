#pragma once

#include "model/fields/TextFieldList.h"

#include <QByteArray>
#include <QString>

// The MPX exchange format's task field numbers and what both directions of
// the exchange share. An MPX task record numbers its fields by the file's
// task model (record 61): "Name" is MPX field 1, "Duration" 40, "Outline
// Level" 3. Only the program's task fields 0 to 113 have an MPX number.

// The numbers of MPX records, the first field of each line.
enum class MpxRecord : int {
    Currency = 10,
    Defaults = 11,
    DateTime = 12,
    BaseCalendar = 20,
    CalendarHours = 25,
    CalendarException = 26,
    ProjectHeader = 30,
    ResourceNames = 40, // the text names of the resource model's fields
    ResourceModel = 41,
    Resource = 50,
    TaskNames = 60, // the text names of the task model's fields
    TaskModel = 61,
    Task = 70,
    Assignment = 75,
};

// Task field numbers the exchange looks for by themselves.
namespace MpxTaskField {
constexpr int OutlineLevel = 3, Start = 50;
} // namespace MpxTaskField

// Field numbers of a resource record (50) as its model (41) lists them.
namespace MpxResourceField {
constexpr int Name = 1, Initials = 2, Group = 3, Id = 40, UniqueId = 49;
} // namespace MpxResourceField

// Fields of an assignment record (75), by position.
namespace MpxAssignmentField {
constexpr int ResourceId = 1, Units = 2, Work = 3, ResourceUniqueId = 13;
} // namespace MpxAssignmentField

// The MPX task field number of a field id; -1 when it has none.
int MpxFieldNumber(int field);
// The field id of an MPX task field number (the lowest id that has it);
// 65535 when the number names no field of ours.
int FieldOfMpxNumber(int number);

// The columns an export writes when it is given none: the flattened list
// for planners that read no outline, else the normal one.
CTextFieldList MpxDefaultColumns(bool flattened);

// The leading integer of a record (its record number), as C's atoi reads
// it: blanks, a sign, then digits; 0 without digits.
int MpxRecordNumber(QStringView line);

// The encoding that reads an MPX header's character-set word ("ANSI",
// "DOS", "MAC", "UTF-8" or a code page number): for "ANSI" the Windows code
// page of the language. Empty when the word names no character set known.
QByteArray MpxEncodingOfCharacterSet(const QString& word, int language);
// The Windows code page of a primary language as an encoding name.
QByteArray MpxAnsiEncoding(int language);
