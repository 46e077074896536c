/*
 * Turns the program's task field numbers into automation member ids and, for the older member set,
 * back again. The version picks the numbering: a fixed base plus the field number before Microsoft
 * Project 98, and from then on single exceptions first, then ranges. Custom fields are recognised
 * by value kind and number range together.
 */
#include "msproject/fields/TaskFieldDispids.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"

namespace {

constexpr qint32 kTaskBase = 0x0B400000;
// Microsoft Project 4's member of a field is 100 plus its number, but for
// the notes.
constexpr qint32 kLegacyFieldBase = 100, kLegacyNotesMember = 194;

// Fields 114 to 224 in the newer member set: ranges of consecutive fields
// and the offset of the first.
struct SMemberRun
{
    int first, last;
    qint32 offset;
};
// The runs follow each other without a gap from 114 to 224, while the offsets jump: field 218 ends
// at 0x150 and field 219 starts at 0x15D.
constexpr SMemberRun kLateFieldMembers[] = {
    {114, 114, 0x78},  {115, 115, 0x80},  {116, 116, 0x81},  {117, 117, 0x84}, {118, 121, 0xA3},
    {122, 124, 0xA8},  {125, 125, 0xC8},  {126, 126, 0xCD},  {127, 130, 0xD9}, {131, 131, 0xE0},
    {132, 132, 0xE1},  {133, 133, 0xE8},  {134, 134, 0xF6},  {135, 138, 0xFA}, {139, 139, 0x100},
    {140, 218, 0x102}, {219, 219, 0x15D}, {220, 224, 0x16E},
};

// The custom fields by value kind, first to last of each block (the last
// field of a block, Text10 or Flag20, is a custom field like the others).
struct SCustomRange
{
    int kind;
    int first, last;
};
// The number ranges overlap, so the kind must match too: 106 lies in both the Duration range 103
// to 163 and the Cost range 106 to 108.
constexpr SCustomRange kCustomRanges[] = {
    {FieldKind::Text, 51, 70},       {FieldKind::Text, 199, 218}, {FieldKind::Flag, 72, 81},
    {FieldKind::Flag, 174, 183},     {FieldKind::Date, 52, 65},   {FieldKind::Date, 147, 173},
    {FieldKind::Duration, 103, 163}, {FieldKind::Cost, 106, 108}, {FieldKind::Cost, 140, 146},
    {FieldKind::Number, 87, 198},
};

} // namespace

qint32 GetTaskFieldDispid(PlanVersion version, int field)
{
    if (field < 0)
        return 0;
    if (version < PlanVersion::Project98) {
        if (field > kLastLegacyTaskField)
            return 0;
        return field == FieldId::Notes ? kLegacyNotesMember : kLegacyFieldBase + field;
    }
    // These fields are settled before the ranges below, which know nothing of versions; a field
    // newer than the version gives 0 here.
    switch (field) {
    case FieldId::Predecessors:
        return 0x0B400186;
    case FieldId::Successors:
        return 0x0B400187;
    case FieldId::ResourceNames:
        return 0x0B40018A;
    case FieldId::ResourceInitials:
        return 0x0B40018B;
    case FieldId::Deadline:
        return version >= PlanVersion::Project2000 ? 0x0B4001B5 : 0;
    case FieldId::Status:
        return version >= PlanVersion::Project2002 ? 0x0B40021F : 0;
    case FieldId::PhysicalPercentComplete:
        return version >= PlanVersion::Project2002 ? 0x0B40045F : 0;
    case FieldId::SvPercent:
        return version >= PlanVersion::Project2002 ? 0x0B40021C : 0;
    case FieldId::CvPercent:
        return version >= PlanVersion::Project2002 ? 0x0B40021B : 0;
    default:
        break;
    }
    if (field <= kLastLegacyTaskField)
        return kTaskBase + field;
    for (const SMemberRun& run : kLateFieldMembers) {
        // Field 123 falls in the run from 122 with offset 0xA8, so its member is 0x0B4000A9.
        if (field >= run.first && field <= run.last)
            return kTaskBase + run.offset + (field - run.first);
    }
    return 0;
}

int TaskFieldOfLegacyMember(qint32 member)
{
    // The notes come first, since subtracting the base from 194 would give field 94.
    if (member == kLegacyNotesMember)
        return FieldId::Notes;
    const int field = member - kLegacyFieldBase;
    // Member 120 is field 20; a member below 100 would give a negative field and is answered with
    // -1.
    return member >= kLegacyFieldBase && field <= kLastLegacyTaskField ? field : -1;
}

bool IsCustomTaskField(PlanVersion version, int field)
{
    if (version < PlanVersion::Project98)
        return false;
    const int kind = FieldEntryOf(field).kind;
    for (const SCustomRange& range : kCustomRanges) {
        if (kind == range.kind && field >= range.first && field <= range.last)
            return true;
    }
    return false;
}
