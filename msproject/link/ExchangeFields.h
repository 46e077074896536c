#pragma once

#include "model/project/PlanVersion.h"

#include <QString>

#include <optional>
#include <vector>

class CFieldSet;

// What the link addresses by name in Microsoft Project's own interface
// language: the unique id field, the subproject file field, the "equals"
// and "is greater than" tests and "No Group".
enum class LanguageName { UniqueId = 0, SubprojectFile = 1, Equals = 2, GreaterThan = 3, NoGroup = 4 };

// The name Microsoft Project gives one of them. From Microsoft Project 98
// on the two field names are the internal ones in every language. Nothing
// for a language without that name (Hebrew has no "No Group"); "" for a
// number past NoGroup. languageId is a primary language id (9 English;
// others fall back to English).
std::optional<QString> GetLanguageFieldName(LanguageName which, PlanVersion version, int languageId);

// The column name of a program field in Microsoft Project's tables:
// nothing for a field the version cannot exchange. skipFourFields leaves
// out the four fields an unconfigured Microsoft Project 2003 lacks.
std::optional<QString> ExchangeColumnName(int field, PlanVersion version, bool skipFourFields);

// The fields the exchange table holds, in order, as (field, format code).
void BuildImportFieldList(CFieldSet& set, PlanVersion version, bool shortForm);
void BuildExportFieldList(CFieldSet& set, PlanVersion version, bool shortForm);

// Every carriage return not followed by a line feed gets one after it.
void NormaliseLineBreaks(QString& text);
