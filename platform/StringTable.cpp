/*
 * Holds the program's message texts in a table sorted by number and hands them out as QString.
 * LoadResourceString finds a text by binary search and gives an empty string for a number that has
 * none; FormatResourceString builds on it and fills the markers %1 and %2. The table is constant
 * and nothing is cached, so each successful lookup decodes its text anew. The search relies on the
 * order of the table, so a new text must go in at its number's place.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table. The text is a string literal, so it lasts as long as the program and the
// row owns nothing. Numbers may have gaps, but each should occur once: the search stops at the
// first row of a number and would not reach a second.
struct StringEntry {
    int id;
    const char* text; // UTF-8
};

// Sorted by id. Add texts in number order.
const StringEntry kStrings[] = {
    {105, "Invalid Currency Value"},
    {106, "Invalid Date or Time"},
    {107, "Invalid Time"},
    {108, "Invalid Number"},
    {109, "Invalid Percentage"},
    {110, "Invalid Measurement"},
    {111, "Invalid Measurement or Percentage"},
    {112, "Invalid Duration"},
    {113, "Page Layout names must be unique"},
    {114, "Microsoft Project is not installed"},
    {115, "Unable to start Microsoft Project"},
    {117,
     "Tessival cannot open old VOK Chart files.\n\nTo import data, use the old VOK Chart program and save as "
     "an MPX file."},
    {120, "Invalid Resource Name"},
    {121, "Invalid Resource Initials"},
    {122, "Invalid Base Filename"},
    {123, "Template file doesn't exist"},
    {125, "Microsoft Project is not running or it has no active project"},
    {126, "View names must be unique"},
    {127, "Invalid Flag value"},
    {130, "The field value is invalid"},
    {131, "Invalid Dependency"},
    {132, "Are you sure you want to delete Page Layout '%1' ?"},
    {135, "Unable to open linked data file '%1'.\n\nThis data file is already in use by another chart."},
    {136, "Unable to open linked data file '%1'.\n\nThe data file could not be found.\n\nWould you like to "
          "browse for the data file?"},
    {137, "Unable to save image. It might be too big, or the image file might be in use by another program."},
    {139, "Are you sure you want to delete view '%1' ?"},
    {140, "The active project hasn't been saved, so the VOK Chart won't be linked."},
    {141, "Cannot merge the View - no chart is open."},
    {142, "Cannot merge the Page Layout - no chart is open."},
    {143, "Are you sure you want to unlink from '%1' ?"},
    // The document template: window title, document name, new-file name,
    // filter, extension, file type id, file type name.
    {149, "\nVOKchart\nVOKchart\nVOK Charts (*.vok)\n.vok\nVOKChart\nQuorvane VOK Chart"},
    {151, "This file was saved by an old version of Tessival.\n\nThis version of Tessival automatically "
          "calculates task schedules. Any dates you entered may now be recalculated."},
    {153, "Unable to open the file in Morrendt.\n\nIf Morrendt is busy showing a dialog or previewing "
          "printing, you could correct this and repeat the action."},
    {156, "The Tessival file '%1' doesn't exist, but there is a Morrendt file that has the same name.\n\n"
          "Would you like to open the Morrendt file '%2' by converting it to a Tessival file?"},
    {158, "Unable to rename file '%1' .\n\nIs this file currently open in Morrendt?"},
    {160,
     "You cannot delete or modify a project summary task.\n\nA project summary task summarizes your entire "
     "project. You can hide or show it, or change its wording but you cannot delete it, link to it, assign "
     "resources to it or perform other actions that you can perform to summary tasks and subtasks.\n\nYou "
     "can Hide the project summary task with the \"Project Summary Task\" command on the View menu."},
    {4860, "Calculating schedule"},
    {4861, "Calculating summary schedule"},
    {4862, "The default calendar file \"%1\" could not be read, so the standard working week "
           "(Monday to Friday, 08:00-12:00 and 13:00-17:00) is used. The file was left as it is.\n\n%2"},
    {4863, "The links of these tasks form a loop: %1.\n\nThey were scheduled without the links between "
           "them; the rest of the project was scheduled as usual. Remove one of the links to end the loop."},
    {4864, "The project calendar has no working time, so the schedule was not calculated.\n\nGive at least "
           "one day working hours in the calendar."},
    {4865,
     "Some dates of the schedule would fall after the year 9999, so the schedule was not calculated.\n\n"
     "Check the durations, lags and constraint dates."},
    {4866, "The project has no start date (no finish date when it is scheduled from its finish), so the "
           "schedule was not calculated."},
    {4867, "Some dates of the schedule would fall where the project calendar has no more working time (it "
           "works only on the days given as exceptions), so the schedule was not calculated.\n\nAdd working "
           "days to the calendar, or check the durations, lags and constraint dates."},
    {4868,
     "Some dates of the schedule would fall before the year 100, so the schedule was not calculated.\n\n"
     "Check the durations, lags and constraint dates."},
    {5100, "'%1' is being modified by another user and will be opened Read-Only."},
    {5101, "Unable to open file."},
    {5102, "'%1' is read-only. To save a copy, click OK, and give the chart a new name in the Save As dialog "
           "box."},
    {5103, "Chart not up to date. Refresh needed."},
    {5104, "Opening '%1'"},
    {5105, "Saving '%1'"},
    {5106, "%1 Tasks"},
    {5107, " (%1 Hidden)"},
    {5108, "Some values of '%1' could not be read and were left as they were:\n\n%2"},
    {5109,
     "Unable to open linked data file '%1'.\n\nThe data file exists but could not be opened.\n\nWould you "
     "like to browse for another data file?"},
    {5120, "The view file '%1' could not be read, so no view was taken from it.\n\n%2"},
    {5121, "The view file '%1' holds no view, so nothing was taken from it."},
    {5122, "The page-layout file '%1' could not be read, so no page layout was taken from it.\n\n%2"},
    {5123, "The page-layout file '%1' holds no page layout, so nothing was taken from it."},
    {5124, "Paginating Chart"},
    {5125, "The project's summary information cannot be shown from here."},
    {5126, "Editing the cells of a page layout's block is not available in this version of Tessival yet."},
    {57344, "Tessival"}, // the program title
    {57345, "Ready"},    // the idle status text
    {61441, "Save As"},
    {61443, "Untitled"},
    {61444, "Save Copy As"},
    {61696, "'%1' cannot be reached: check that the name is valid and that its folder exists."},
    {61698, "'%1' could not be saved."},
    {61699, "Save changes to %1?"},
    {61712, "Please enter an integer."},
    {61714, "Please enter an integer between %1 and %2."},
    {61716, "Please enter no more than %1 characters."},
    {61728, "'%1' was not found.\n\n%2"},
    {61729, "The folder of '%1' does not exist or is not a folder.\n\n%2"},
    {61730, "Access to '%1' was denied: it is read-only, or you may not write there.\n\n%2"},
    {61731, "'%1' is in use by another chart or program.\n\n%2"},
    {61732, "There is not enough disk space to write '%1'. The file was left as it was.\n\n%2"},
    {61733, "A hardware error occurred while '%1' was accessed.\n\n%2"},
    {61734, "'%1' is not a file that can be read: it is a pipe or a device.\n\n%2"},
};

} // namespace

// A number without a text gives a null QString. No text in the table is empty, so an empty result
// means an unknown number.
QString LoadResourceString(int id)
{
    // Finds the first row whose number is not below id. For 115 that is the row of 115 itself; for
    // 116, which has none, it is the row of 117; for 50 it is the first row, 105; for 70000 it is
    // the end of the table. The comparison takes a row and a plain int, so no row has to be made
    // up to search for. Rows out of order could make the search miss texts that are in the table.
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const StringEntry& entry, int key) { return entry.id < key; });
    // The end has to be tested first, since there is no row there to read. The second test turns
    // away a neighbour: 116 stops at the row of 117 and must not return that text.
    if (it == std::end(kStrings) || it->id != id)
        return {};
    // Line breaks are kept as they are, so 149 comes back as one string with its seven fields
    // still joined by them, the first field empty.
    return QString::fromUtf8(it->text);
}

// The arguments are put in as given, so numbers have to be turned into text by the caller. 61714
// with "1" and "9" gives "Please enter an integer between 1 and 9."
QString FormatResourceString(int id, const QString& arg1, const QString& arg2)
{
    QString text = LoadResourceString(id);
    // Every occurrence is replaced, and a text without the marker stays as it is: 5106 has only
    // %1, so "12" gives "12 Tasks" and arg2 goes unused. An empty argument removes its marker. For
    // an unknown number the text is empty, both replacements find nothing and the empty text is
    // returned.
    text.replace(QStringLiteral("%1"), arg1);
    text.replace(QStringLiteral("%2"), arg2);
    return text;
}
