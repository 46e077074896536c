#pragma once

#include <cstddef>

// The five forms of a duration unit's word, as English writes a day: "d",
// "dy", "dys", "day", "days". The letter style writes the letter, the short
// style the short forms and the word style the long ones, singular for an
// amount of exactly 1.
enum class UnitWordForm { Letter, Short, ShortPlural, Long, LongPlural };

constexpr std::size_t kUnitWordFormCount = 5;

constexpr std::size_t UnitWordFormIndex(UnitWordForm form)
{
    return static_cast<std::size_t>(form);
}
