/*
 * Copies between format records just the fields whose mask bits are set, and reports whether any
 * value really changed. Each public function handles one record type: number fields go through a
 * table of mask bits and member pointers, coded fields through CopyCode, and connector lines
 * through CopyLine with their share of the mask shifted down. Setting a bit for a field that
 * already holds the same value does not count as a change.
 */
#include "lumtree/FormatFields.h"

#include "lumtree/LumTreeMessages.h"

namespace {

template <class Record>
struct Field {
    std::uint32_t mask;
    // Table entries can point at 32-bit integer members only, so fields of other types need a copy
    // step of their own.
    std::int32_t Record::*member;
};

template <class Record, size_t N>
bool CopyFields(const Field<Record> (&table)[N], const Record& from, Record& to, std::uint32_t mask)
{
    bool changed = false;
    for (const Field<Record>& f : table) {
        // A field is skipped when it is not asked for or already equal, so `changed` is set by
        // real differences alone.
        if ((mask & f.mask) == 0 || to.*f.member == from.*f.member)
            continue;
        to.*f.member = from.*f.member;
        changed = true;
    }
    return changed;
}

// A field holding a named code, copied as the tables' numbers are.
template <class Record, class Code>
bool CopyCode(Code Record::*member, std::uint32_t bit, const Record& from, Record& to, std::uint32_t mask)
{
    if ((mask & bit) == 0 || to.*member == from.*member)
        return false;
    to.*member = from.*member;
    return true;
}

const Field<LumTreeBoxFormat> kBoxFields[] = {
    {LTBF::WIDTH, &LumTreeBoxFormat::width},
    {LTBF::STYLE, &LumTreeBoxFormat::style},
    {LTBF::SHADOWDEPTH, &LumTreeBoxFormat::shadowDepth},
    {LTBF::COLOR, &LumTreeBoxFormat::color},
    {LTBF::SHADOWCOLOR, &LumTreeBoxFormat::shadowColor},
    {LTBF::FILL, &LumTreeBoxFormat::fill},
};

const Field<LumTreeEdgeFormat> kEdgeFields[] = {
    {LTEF::WIDTH, &LumTreeEdgeFormat::width}, {LTEF::STYLE, &LumTreeEdgeFormat::style},
    {LTEF::DEPTH, &LumTreeEdgeFormat::depth}, {LTEF::COLOR, &LumTreeEdgeFormat::color},
    {LTEF::FILL, &LumTreeEdgeFormat::fill},
};

const Field<LumTreeConnector> kConnectorFields[] = {
    {LTCF::CORNERSIZE, &LumTreeConnector::cornerSize},
};

// These bits count from the start of one line's group, after CopyConnector has shifted the mask;
// they are not positions in the full connector mask.
const Field<LumTreeLineFormat> kLineFields[] = {
    {0x1, &LumTreeLineFormat::color},
    {0x2, &LumTreeLineFormat::style},
    {0x4, &LumTreeLineFormat::width},
};

// The SPACING bit appears twice on purpose of the table walk: both gaps are copied under one bit,
// and a difference in either reports a change.
const Field<LumTreeChartAttrs> kAttrFields[] = {
    {LTCA::NETWORK, &LumTreeChartAttrs::network}, {LTCA::VALUE, &LumTreeChartAttrs::value},
    {LTCA::PAGEDISPLAY, &LumTreeChartAttrs::pageDisplay}, {LTCA::SPACING, &LumTreeChartAttrs::hSpacing},
    {LTCA::SPACING, &LumTreeChartAttrs::vSpacing}, {LTCA::BACKGROUND, &LumTreeChartAttrs::background},
};

bool SameArrow(const LumTreeArrow& a, const LumTreeArrow& b)
{
    return a.style == b.style && a.size == b.size && a.color == b.color && a.background == b.background;
}

// One line of a connector; `bits` holds its five mask bits from bit 0.
bool CopyLine(const LumTreeLineFormat& from, LumTreeLineFormat& to, std::uint32_t bits)
{
    bool changed = CopyFields(kLineFields, from, to, bits);
    // Arrows are records, so they are compared by SameArrow and copied whole; a field added to the
    // arrow must be compared there too, or a change in it alone would be missed.
    if ((bits & 0x8) != 0 && !SameArrow(to.fromArrow, from.fromArrow)) {
        to.fromArrow = from.fromArrow;
        changed = true;
    }
    if ((bits & 0x10) != 0 && !SameArrow(to.toArrow, from.toArrow)) {
        to.toArrow = from.toArrow;
        changed = true;
    }
    return changed;
}

} // namespace

bool CopyBoxFormat(const LumTreeBoxFormat& from, LumTreeBoxFormat& to, std::uint32_t mask)
{
    bool changed = CopyCode(&LumTreeBoxFormat::shape, LTBF::SHAPE, from, to, mask);
    // `|=` evaluates its right side even when `changed` is already true; a short-circuiting `||`
    // in this order would leave later fields uncopied.
    changed |= CopyCode(&LumTreeBoxFormat::shadowDir, LTBF::SHADOWDIR, from, to, mask);
    changed |= CopyFields(kBoxFields, from, to, mask);
    return changed;
}

bool CopyEdgeFormat(const LumTreeEdgeFormat& from, LumTreeEdgeFormat& to, std::uint32_t mask)
{
    const bool changed = CopyCode(&LumTreeEdgeFormat::shape, LTEF::SHAPE, from, to, mask);
    // CopyFields stands before `||` so that it runs whatever the shape copy returned.
    return CopyFields(kEdgeFields, from, to, mask) || changed;
}

bool CopyConnector(const LumTreeConnector& from, LumTreeConnector& to, std::uint32_t mask)
{
    bool changed = CopyCode(&LumTreeConnector::path, LTCF::PATH, from, to, mask);
    changed |= CopyCode(&LumTreeConnector::cornerStyle, LTCF::CORNERSTYLE, from, to, mask);
    changed |= CopyFields(kConnectorFields, from, to, mask);
    changed |= CopyLine(from.inLine, to.inLine, (mask >> 3) & 0x1F);
    changed |= CopyLine(from.outLine, to.outLine, (mask >> 8) & 0x1F);
    changed |= CopyLine(from.commonLine, to.commonLine, (mask >> 13) & 0x1F);
    return changed;
}

bool CopyChartAttrs(const LumTreeChartAttrs& from, LumTreeChartAttrs& to, std::uint32_t mask)
{
    return CopyFields(kAttrFields, from, to, mask);
}
