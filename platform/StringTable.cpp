#include "platform/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry {
    int id;
    const char* text; // UTF-8
};

// Sorted by id. Add texts in number order.
const StringEntry kStrings[] = {
    {105, "Invalid Currency Value"},
    {106, "Invalid Date or Time"},
    {107, "Invalid Time"},
    {109, "Invalid Percentage"},
    {110, "Invalid Measurement"},
    {111, "Invalid Measurement or Percentage"},
    {112, "Invalid Duration"},
    {120, "Invalid Resource Name"},
    // The document template: window title, document name, new-file name,
    // filter, extension, file type id, file type name.
    {149, "\nVOKchart\nVOKchart\nVOK Charts (*.vok)\n.vok\nVOKChart\nQuorvane VOK Chart"},
    {57344, "Tessival"}, // the program title
    {57345, "Ready"},    // the idle status text
};

} // namespace

QString LoadResourceString(int id)
{
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const StringEntry& entry, int key) { return entry.id < key; });
    if (it == std::end(kStrings) || it->id != id)
        return {};
    return QString::fromUtf8(it->text);
}

QString FormatResourceString(int id, const QString& arg1, const QString& arg2)
{
    QString text = LoadResourceString(id);
    text.replace(QStringLiteral("%1"), arg1);
    text.replace(QStringLiteral("%2"), arg2);
    return text;
}
