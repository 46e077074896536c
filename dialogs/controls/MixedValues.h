#pragma once

#include "model/format/Colors.h"

#include <QCheckBox>
#include <QString>

// Dialogs that edit several records at once (the selected boxes, a range of
// cells, several text styles) show each value the records share and a
// "mixed" value where they differ, and write back only what is not mixed:
// a record keeps its own value unless the user set one for all.
//
// How a dialog uses them: load the first record into the shown values,
// `MergeMixed...` every further record into them, show them; on a change,
// `StoreMixed...` each shown value into every selected record. One pair per
// kind of value, each with its own mixed state:
//
// | kind        | mixed            | shown by                               |
// |-------------|------------------|----------------------------------------|
// | text        | empty text       | an empty edit or combo (font name)     |
// | font size   | empty text       | an empty size combo; stored negated    |
// | check       | 2                | a partly checked `CMixedCheck`         |
// | list index  | -1 (any < 0)     | a combo or image picker with no choice |
// | colour      | kColorMixed      | a colour picker showing no colour      |
// | fill colour | kColorMixed      | as colour; "none" is shown as default  |
// | line        | style -1         | a line picker showing no line          |
//
// Example: two boxes filled red and blue merge to kColorMixed; changing only
// their text colour writes the text colour and leaves both fills as they are.
// Each `StoreMixed...` returns whether it wrote.

void MergeMixedText(QString& shown, const QString& other);
bool StoreMixedText(const QString& shown, QString& target);

// Font sizes are shown positive as text and kept negated in the records
// (-10 for 10 pt). A text that is not a positive whole number writes nothing.
QString FontSizeText(int storedSize);
bool StoreMixedFontSize(const QString& shown, int& storedSize);

// Checks are CheckState numbers.
void MergeMixedCheck(int& shown, int other);
bool StoreMixedCheck(int shown, bool& target);
bool StoreMixedCheck(int shown, int& target);
// Sets or clears `bit` of a style byte (bold, italic, underline) as the
// check says; the other bits stay.
bool StoreMixedBit(int shown, int& bits, int bit);

void MergeMixedIndex(int& shown, int other);
bool StoreMixedIndex(int shown, int& target);

// `mixed` is kColorMixed where a dialog's colours can be "none" (-1); the
// box cell layout, whose colours cannot, shows -1 as its mixed colour.
void MergeMixedColor(ColorRef& shown, ColorRef other, ColorRef mixed = kColorMixed);
bool StoreMixedColor(ColorRef shown, ColorRef& target, ColorRef mixed = kColorMixed);
// A fill of "none" (-1) is shown as the picker's default entry (kColorDefault,
// labelled "None") and stored as -1 again.
ColorRef FillToShown(ColorRef storedFill);
bool StoreMixedFill(ColorRef shown, ColorRef& storedFill, ColorRef mixed = kColorMixed);

// A line is mixed when either its style or its width differs.
void MergeMixedLine(int& shownStyle, int& shownWidth, int otherStyle, int otherWidth);
bool StoreMixedLine(int shownStyle, int shownWidth, int& style, int& width);

// A check box that can show "mixed" (partly checked) when loaded mixed
// (`DDX_TriStateCheck`); the user's first click makes it an ordinary two-state
// box, so it cannot go back to mixed. A click on a mixed box checks it.
class CMixedCheck : public QCheckBox
{
public:
    explicit CMixedCheck(const QString& text = {}, QWidget* parent = nullptr) : QCheckBox(text, parent) {}

protected:
    void nextCheckState() override;
};

// A CheckState number shown on a check box and read back from it: only a
// mixed value makes the box three-state; any other non-zero value checks it.
void ShowMixedCheck(QCheckBox& check, int value);
int MixedCheckValue(const QCheckBox& check);
