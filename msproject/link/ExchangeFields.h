#pragma once

#include "model/project/PlanVersion.h"

#include <QString>

#include <optional>
#include <vector>

class CFieldSet;

// The names Microsoft Project gives, in its own interface language, to what
// the link addresses by name: 0 the unique id field, 1 the subproject file
// field, 2 the "equals" test, 3 the "is greater than" test, 4 "No Group".
// From Microsoft Project 98 on the two field names are the internal ones
// in every language. Nothing for a language without that name (Hebrew has
// no "No Group"); "" for which above 4. languageId is a primary language id
// (9 English; others fall back to English).
std::optional<QString> GetLanguageFieldName(int which, PlanVersion version, int languageId);

// The column name of a program field in Microsoft Project's tables:
// nothing for a field the version cannot exchange. skipFourFields leaves
// out the four fields an unconfigured Microsoft Project 2003 lacks.
std::optional<QString> ExchangeColumnName(int field, PlanVersion version, bool skipFourFields);

// The fields the exchange table holds, in order, as (field, format code).
void BuildImportFieldList(CFieldSet& set, PlanVersion version, bool shortForm);
void BuildExportFieldList(CFieldSet& set, PlanVersion version, bool shortForm);

// Every carriage return not followed by a line feed gets one after it.
void NormaliseLineBreaks(QString& text);
