#pragma once

#include <QString>

#include <vector>

// One column of a text the project writes for a task (a box's lines, a
// title block, an exported row): a field, its format code, a title and
// whether the title follows the value. The views keep these in their field
// sets; the model takes them as this plain list so that it needs nothing of
// the views. "Duration" in format 0 titled "Dur: " shows "Dur: 5d".
struct STextField
{
    int field = 0;
    int format = 0;
    QString title;
    bool titleAfter = false;
};

using CTextFieldList = std::vector<STextField>;

// The entries of a field set (anything with GetSize, GetFieldNumber,
// GetFieldFormat, GetTitle and GetFieldFlag), in order.
template <class FieldSet> CTextFieldList TextFieldsOf(const FieldSet& set)
{
    CTextFieldList fields;
    fields.reserve(static_cast<size_t>(set.GetSize()));
    for (int i = 0; i < set.GetSize(); ++i)
        fields.push_back(
            STextField{set.GetFieldNumber(i), set.GetFieldFormat(i), set.GetTitle(i), set.GetFieldFlag(i)});
    return fields;
}
