#pragma once

#include <QStringView>

class COleDateTime;
class QString;

// Reads an ISO 8601 calendar date with an optional time and zone, in the
// extended form the program's files use: "2004-03-07", "2004-03",
// "2004-03-07T10:00", "2004-03-07T10:00:30.5", "2004-03-07T10:00+02:00"
// (which is 08:00 zone-free: the offset is taken away), "...T10:00Z".
// Every part may end the text; a blank may stand for the "T" (the form of
// format code 36). 24:00 is the end of the day, 00:00 of the next date.
//
// Texts of at most four characters are not taken as ISO. On failure the
// result is null. hasTime, when given, says whether the text held a time.
bool ParseIsoDateTime(const QString& text, COleDateTime& result, bool* hasTime = nullptr);
bool ParseIsoDateTime(QStringView text, COleDateTime& result, bool* hasTime = nullptr);

// The one form files write, "2004-03-07T10:00", read straight from ASCII
// bytes: the date ParseIsoDateTime gives. False, with result untouched,
// for any other text, which the general reading must take.
bool ParseFileDateTime(const char* text, qsizetype length, COleDateTime& result);
