/*
 * Carries style values between int arrays and XML attributes. The single-value functions switch on
 * the attribute's kind to choose the encoding, and the table functions run them over a whole
 * table. An entry's index, not its place in the table, selects its slot in the value array, so
 * values and a base that is not empty must reach past the largest index in the table. Fields go
 * through the field catalogue by name.
 */
#include "styles/StyleAttributes.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/Colors.h"
#include "model/project/ProjectLocale.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QString>

bool WriteStyleValue(CXmlWriter& writer, const StyleAttribute& attribute, int value)
{
    switch (attribute.kind) {
    case StyleValue::Enum:
        return writer.WriteEnumAttribute(attribute.name, value, attribute.words);
    case StyleValue::Length:
        return writer.WriteMeasureAttribute(attribute.name, value);
    case StyleValue::Size:
        return writer.WriteSizeAttribute(attribute.name, value);
    case StyleValue::Color:
        return writer.WriteColorAttribute(attribute.name, static_cast<ColorRef>(value));
    case StyleValue::YesNo:
        return writer.WriteBoolAttribute(attribute.name, value != 0);
    case StyleValue::Integer:
        return writer.WriteIntAttribute(attribute.name, value);
    case StyleValue::Field:
        return WriteFieldAttribute(writer, attribute.name, value);
    }
    // Reached only by a kind outside the enumeration, which writes nothing.
    return false;
}

bool ReadStyleValue(const CXmlReader& reader, const StyleAttribute& attribute, int& value)
{
    switch (attribute.kind) {
    case StyleValue::Enum:
        return reader.GetEnumAttribute(attribute.name, value, attribute.words);
    case StyleValue::Length:
        return reader.GetMeasureAttribute(attribute.name, value);
    case StyleValue::Size:
        return reader.GetSizeAttribute(attribute.name, value);
    case StyleValue::Color: {
        // The reader fills a ColorRef, so the int goes through a local and is stored back only on
        // success.
        ColorRef color = static_cast<ColorRef>(value);
        if (!reader.GetColorAttribute(attribute.name, color))
            return false;
        value = static_cast<int>(color);
        return true;
    }
    case StyleValue::YesNo: {
        bool yes = false;
        if (!reader.GetBoolAttribute(attribute.name, yes))
            return false;
        // Yes comes back as 1 whatever was written: a value of 5 is written as yes and read as 1.
        value = yes ? 1 : 0;
        return true;
    }
    case StyleValue::Integer:
        return reader.GetIntAttribute(attribute.name, value);
    case StyleValue::Field:
        return ReadFieldAttribute(reader, attribute.name, value);
    }
    return false;
}

void WriteStyleValues(CXmlWriter& writer, std::span<const StyleAttribute> table, std::span<const int> values,
                      std::span<const int> base)
{
    for (const StyleAttribute& attribute : table) {
        const int value = values[static_cast<size_t>(attribute.index)];
        // With values {3, 7} and base {3, 9} only the entry of index 1 is written. The empty test
        // comes first because an empty base must not be indexed.
        if (base.empty() || value != base[static_cast<size_t>(attribute.index)])
            WriteStyleValue(writer, attribute, value);
    }
}

// Makes the same comparison as WriteStyleValues but stops at the first difference and writes
// nothing.
bool HasChangedValue(std::span<const StyleAttribute> table, std::span<const int> values,
                     std::span<const int> base)
{
    if (base.empty())
        return true;
    for (const StyleAttribute& attribute : table) {
        const auto index = static_cast<size_t>(attribute.index);
        if (values[index] != base[index])
            return true;
    }
    return false;
}

void ReadStyleValues(const CXmlReader& reader, std::span<const StyleAttribute> table, std::span<int> values)
{
    // The result is ignored on purpose of the format: an absent attribute keeps its slot and the
    // following ones are still read.
    for (const StyleAttribute& attribute : table)
        ReadStyleValue(reader, attribute, values[static_cast<size_t>(attribute.index)]);
}

bool WriteFieldAttribute(CXmlWriter& writer, QStringView name, int field)
{
    return writer.WriteAttribute(name, GetFieldTable().GetFieldName(field));
}

bool ReadFieldAttribute(const CXmlReader& reader, QStringView name, int& field)
{
    QString text;
    if (!reader.GetStringAttribute(name, text))
        return false;
    const CProjectLocale& table = GetFieldTable();
    // The blank field is accepted only when the text is its own name; otherwise a misspelt name
    // would replace the field with blank.
    const int id = table.FindFieldByName(text);
    // The lookup answers " (Blank)" for a name it does not know.
    if (id == FieldRange::Blank && text != table.GetFieldName(FieldRange::Blank))
        return false;
    field = id;
    return true;
}
