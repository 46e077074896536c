#pragma once

#include "model/format/UnitWordForm.h"

#include <QStringView>

#include <span>

// The word tables of `CNumberFormat`, one table per concept, keyed by primary
// language id. A language missing from a table takes that table's default
// (English words, or no special case). Every text is a null-terminated UTF-16
// literal.

// Marks, yes/no words and link-type codes of one language.
struct SLanguageWords {
    int language;
    bool markBeforeUnit; // "2ed" (English) rather than "2jé" (French)
    // Mark 1 is written; marks 3, 2 and 1 are read (in that order).
    const char16_t* marks[3];
    const char16_t* yes;
    const char16_t* no;
    const char16_t* secondYes;
    const char16_t* secondNo;
    const char16_t* dependencyCodes[4]; // link types 0 FF, 1 FS, 2 SF, 3 SS
};

// The forms of one unit word, in the order of UnitWordForm.
struct SUnitForms {
    const char16_t* forms[kUnitWordFormCount];
};

// The unit words of one language: minute, hour, day, week, month.
struct SLanguageUnits {
    int language;
    const SUnitForms* units[5];
};

// How a language departs from the plain rules of writing and reading
// durations.
struct SDurationQuirks {
    int language;
    int letterStyleMark;          // index of the elapsed mark in styles 0 and 1
    int wordStyleMark;            // ... and in style 2
    bool singularForPluralHours;  // Dutch: "2 uur", not "2 uren"
    const char16_t* elapsedMonthLetter; // style 0 word of an elapsed month, or null
    const char16_t* elapsedMonthWord;   // style 2 word of an elapsed month, written without a mark, or null
    bool readsMarkAfterUnit;      // Hebrew: a mark before the unit, but one after it is read too
};

// How a special unit word is matched when reading a duration.
enum class EUnitWordMatch {
    ExactCase,    // the text equals the word, case and all
    ExactNoCase,  // the text equals the word, ignoring case
    PrefixNoCase, // the text is the start of the word, ignoring case
};

// A unit word read before the unit-word table, with its unit code.
struct SSpecialUnitWord {
    int language;
    const char16_t* word;
    int unit;
    EUnitWordMatch match;
};

const SLanguageWords& LanguageWordsFor(int language);
const SLanguageUnits& UnitWordsFor(int language);
const SDurationQuirks& DurationQuirksFor(int language);
// The native word of each unit (Japanese, Korean) that the word styles write,
// or null.
const char16_t* const* NativeUnitWordsFor(int language);
// The special unit words of a language (may be empty).
std::span<const SSpecialUnitWord> SpecialUnitWordsFor(int language);
// Names of duration styles 0-2 for a style list.
const char16_t* const* DurationStyleNamesFor(int language);
// The language whose yes word this is (ignoring case), or 0.
int LanguageOfYesWord(QStringView word);
