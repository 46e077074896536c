#pragma once

class CDataExchange;
class QString;

// Exchange routines for plain values that have a range, with the framework's
// texts: a value outside the range is refused with its message and never
// clamped.

// A whole number from min to max. "7x" is refused with "Please enter an
// integer."; 9 where 0-4 is allowed with "Please enter an integer between 0
// and 4.".
void DDX_IntInRange(CDataExchange& dx, int id, int& value, int min, int max);

// Refuses a text longer than maxChars with "Please enter no more than N
// characters." (storing only).
void DDV_MaxChars(CDataExchange& dx, int id, const QString& value, int maxChars);
