#pragma once

#include <QString>

// The program's numbered texts (the string table): messages, prompts and
// names that the code refers to by number. Unknown numbers give an empty text.
QString LoadResourceString(int id);

// The status bar's idle text ("Ready").
constexpr int kIdleMessageId = 57345;

// Replaces "%1" ... "%9" in a string-table text with the arguments, as the
// framework's message formatting does (each placeholder may occur more than once).
QString FormatResourceString(int id, const QString& arg1, const QString& arg2 = {});
