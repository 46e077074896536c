#pragma once

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"

#include <QString>

#include <cstdint>

// The fixed data of the field catalogue: one row per field id 0-269 with its
// name, value kind, storage slot and the edit rules it falls under. "Start"
// (35) is a date in slot 1 of the task record's dates, edited in the Task
// Information sheet and read-only on a summary task (rolled up from its
// children). Lookups of any other id answer the row of an unknown field:
// kind None, slot 0, empty name, no rules.

// Rule bits of a row: which of the catalogue's id sets a field belongs to.
namespace FieldRule {
enum : std::uint16_t {
    Edit = 1 << 0,          // edited by the Task Information sheet
    Msp = 1 << 1,           // transferred by the Microsoft Project link's field test
    Calc = 1 << 2,          // calculated: never editable
    NoSum = 1 << 3,         // no summary calculation, although its kind would allow one
    RoLinkedOther = 1 << 4, // read-only in a linked project for tasks neither ordinary nor summary
    RoLinkedSum = 1 << 5,   // read-only on a summary task of a linked project
    RoLinkedTask = 1 << 6,  // read-only on an ordinary task of a linked project
    RoSum = 1 << 7,         // read-only on a summary task of an unlinked project (rolled up)
    NoSimple = 1 << 8,      // never written on its own by the Microsoft Project link
    NoAll = 1 << 9,         // left out of the all-fields set
};
} // namespace FieldRule

struct FieldEntry
{
    int id;
    const char* name; // ASCII
    int kind;         // FieldKind
    int slot;         // index in the record's array of its kind; value-list number for lists
    unsigned rules;   // FieldRule bits
};

// The row of a field id; the unknown-field row for ids outside 0-269.
const FieldEntry& FieldEntryOf(int id);

inline bool IsKnownField(int id)
{
    return id >= 0 && id < FieldRange::Count;
}

// The name as the catalogue keeps it (one shared string per id); the empty
// string for unknown ids.
const QString& FieldNameOf(int id);

// The first id in [first, last] whose name equals the text, with or without
// regard to case; -1 when none.
int FindFieldId(const QString& name, int first, int last, Qt::CaseSensitivity cs);
