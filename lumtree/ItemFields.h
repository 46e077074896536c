#pragma once

#include "lumtree/LumTreeRecords.h"

#include <cstdint>

// The integer fields of `LumTreeItem` by mask bit: one table drives every
// get and set, so a get returns exactly what a set stored.
struct LtItemField {
    std::uint32_t mask;
    std::int32_t LumTreeItem::*field;
    bool affectsSize;   // a change means the box must be measured again
    bool affectsLayout; // a change means the chart must be laid out again
};

// Every field of the table, in record order.
const LtItemField* ItemFieldTable(int* count);

// Copies the masked integer fields from `from` to `to`; returns the union
// of what the changed fields affect (bit 0 size, bit 1 layout).
int CopyItemFields(const LumTreeItem& from, LumTreeItem& to, std::uint32_t mask);
