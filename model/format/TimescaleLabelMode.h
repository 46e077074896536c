#pragma once

// The label modes of a time band (a timescale's stored "format"): no label,
// the band's number alone ("3"), after the unit's letter ("W3") or its name
// ("Week 3"), and from FirstDated on the band's date by the unit's label
// template (mode - FirstDated).
namespace TimescaleLabel {
constexpr int None = 0, Number = 1, LetterNumber = 2, NameNumber = 3, FirstDated = 4;
// Whether the mode numbers the bands rather than dating them.
constexpr bool IsNumbered(int mode)
{
    return mode >= Number && mode <= NameNumber;
}
} // namespace TimescaleLabel
