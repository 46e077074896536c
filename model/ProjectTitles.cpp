// Box-style titles: the flag box styles share their titles with the flag
// fields, so renaming "Flag4" renames box style 12 too.
#include "model/ProjectData.h"

#include "model/ProjectLocale.h"

namespace {

constexpr int kBoxStyles = 37;
constexpr int kFirstFlagStyle = 9, kFirstUpperFlagStyle = 19, kLastFlagStyle = 28;
// The twenty flag fields lie in two separate ranges of ten, so each half of the box styles needs
// its own base.
constexpr int kFlag1 = 72, kFlag11 = 174, kFlagsPerRange = 10;

} // namespace

// Returns -1 for a style without a flag field. Style 12 gives 72 + 12 - 9 = 75, style 19 gives 174
// and style 28 gives 183.
int CProjectData::MapCustomColumnToField(int index)
{
    if (index >= kFirstFlagStyle && index < kFirstUpperFlagStyle)
        return kFlag1 + index - kFirstFlagStyle;
    if (index >= kFirstUpperFlagStyle && index <= kLastFlagStyle)
        return kFlag11 + index - kFirstUpperFlagStyle;
    return -1;
}

QString CProjectData::GetColumnTitle(int index) const
{
    const int field = MapCustomColumnToField(index);
    return field >= 0 ? m_fieldTitles.GetTitle(field) : m_columnTitles.GetTitle(index);
}

// Ignores an index outside 0 to 36. A flag style's title is stored with the field titles only, so
// there is no second copy to keep in step.
void CProjectData::SetColumnTitle(int index, const QString& title)
{
    if (index < 0 || index >= kBoxStyles)
        return;
    const int field = MapCustomColumnToField(index);
    if (field >= 0)
        m_fieldTitles.SetTitle(field, title);
    else
        m_columnTitles.SetTitle(index, title);
}

QString CProjectData::GetColumnDisplayTitle(int index) const
{
    const int field = MapCustomColumnToField(index);
    if (field >= 0)
        return GetFieldTitle(&m_fieldTitles, field);
    const QString title = m_columnTitles.GetTitle(index);
    // Without a title of its own, the style shows its built-in name.
    return title.isEmpty() ? GetFieldTable().GetBoxStyleName(index) : title;
}

// Also removes the titles of all twenty flag fields, because the flag styles read theirs from
// there.
void CProjectData::ClearColumnTitles()
{
    m_columnTitles.Clear();
    for (int n = 0; n < kFlagsPerRange; ++n) {
        m_fieldTitles.Remove(kFlag1 + n);
        m_fieldTitles.Remove(kFlag11 + n);
    }
}
