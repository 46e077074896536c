/*
 * Answers lookups on the box styles: a policy's range, a style's name and the reverse, and the
 * field behind a flag style. A style's number is its position in the name table, so the table must
 * keep the order of the header's enumeration. Unknown input gives an empty name, -1 or the first
 * policy's range.
 */
#include "model/fields/BoxStyles.h"

#include "model/fields/FieldIds.h"

#include <iterator>

namespace BoxStyle {

namespace {

const QStringView kNames[] = {
    u"Critical Task",     u"Critical Milestone",    u"Critical Summary",    u"Noncritical Task",
    u"Noncritical Milestone", u"Noncritical Summary", u"External Task",     u"No Flag Task",
    u"No Flag Summary",   u"Flag1",                 u"Flag2",               u"Flag3",
    u"Flag4",             u"Flag5",                 u"Flag6",               u"Flag7",
    u"Flag8",             u"Flag9",                 u"Flag10",              u"Flag11",
    u"Flag12",            u"Flag13",                u"Flag14",              u"Flag15",
    u"Flag16",            u"Flag17",                u"Flag18",              u"Flag19",
    u"Flag20",            u"Not Started Task",      u"Not Started Milestone", u"Not Started Summary",
    u"In Progress Task",  u"In Progress Summary",   u"Completed Task",      u"Completed Milestone",
    u"Completed Summary",
};
// Checks the number of names only; a swapped pair would still compile.
static_assert(std::size(kNames) == kCount);

// "Flag1"-"Flag10" and "Flag11"-"Flag20" of the field catalogue.

} // namespace

Range PolicyRange(int policy)
{
    if (policy < 0 || policy >= PolicyCount)
        policy = CriticalPath;
    // The next policy's start closes the range: flags gives 7 to 29 - 1 = 28.
    return {kPolicyStarts[policy], kPolicyStarts[policy + 1] - 1};
}

bool IsValid(int index)
{
    return index >= 0 && index < kCount;
}

QString Name(int index)
{
    return IsValid(index) ? kNames[index].toString() : QString();
}

int Find(QStringView name)
{
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name)
            return i;
    return -1;
}

int FlagFieldOf(int index)
{
    const int flag = index - FirstFlag;
    if (flag < 0 || flag >= 2 * FieldRange::FlagsPerBlock)
        return -1;
    // The flag fields lie in two separate id blocks. Style 19 has offset 10, which is entry 0 of
    // the second block, field 174.
    return flag < FieldRange::FlagsPerBlock ? FieldId::Flag1 + flag
                                            : FieldId::Flag11 + flag - FieldRange::FlagsPerBlock;
}

} // namespace BoxStyle
