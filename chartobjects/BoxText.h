#pragma once

// The text of a box: fields separated by TAB, lines within a field by LF; a
// CR ends a line's visible text. In "Task\tStart\nEnd\r(late)" field 1 has
// two lines, "Start" and "End".

#include <string_view>
#include <vector>

// The visible lines of field n (none when the text has fewer fields).
std::vector<std::string_view> BoxFieldLines(std::string_view text, int n);
// Field n whole, its lines still joined by LF (empty when missing).
std::string_view BoxField(std::string_view text, int n);
