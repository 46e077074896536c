#pragma once

// The value kind of a field: how its value is stored in a task record,
// turned into text, parsed, stepped and edited. "Duration" (29) is of kind
// Duration and lives in the record's duration array; "Notes" (15) is of kind
// None and is not stored at all. Every id the catalogue does not know is of
// kind None too.
namespace FieldKind {
enum : int {
    Text = 0,
    Flag = 1,
    Date = 2,
    Duration = 3, // packed duration
    Cost = 4,     // currency
    Integer = 5,
    Number = 6,  // double
    List = 7,    // index into the field's value list
    Percent = 8, // whole percent
    Work = 9,    // packed duration of work
    None = 10,   // not stored (notes, indicators, unknown ids)
    Blank = 11,  // shows nothing
    PageNumber = 12,
    Resource = 13, // from the resource assignment text
    Links = 14,    // from the dependency links
    FileName = 15, // the document's or the data source's file name
};

// Whether a value of the kind holds more than its shown text: a date's
// century and minutes, a number's or money's decimals, a duration's
// minutes. Such a value travels as a text that reads back to it exactly.
constexpr bool ShowsLessThanStored(int kind)
{
    return kind == Date || kind == Duration || kind == Work || kind == Number || kind == Cost;
}
} // namespace FieldKind
