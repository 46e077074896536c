// The list subkeys of the program's settings: custom task fields, default
// field and border titles, and rollup modes, each value named by a field's
// (or border style's) catalogue name.
#include "app/ProgramSettings.h"
#include "model/fields/FieldIds.h"

#include "model/fields/BoxStyles.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/project/RollupMode.h"
#include "platform/RegistryKey.h"

#include <functional>

namespace {

const QString kCustomTaskFields = QStringLiteral("Custom Task Fields");
const QString kFieldTitles = QStringLiteral("Field Titles");
const QString kBorderTitles = QStringLiteral("Border Titles");
const QString kRollupFields = QStringLiteral("Rollup Fields");

// The custom task fields when the user never chose any: "Text1" and "Text2".
constexpr int kDefaultCustomFields[] = {51, 54};

// Every field but " (Blank)" can carry a default title: the Field Names
// dialog lists them all. Loading and saving both go by this, so no title
// that was set is lost on the way.
bool HasDefaultTitle(int field)
{
    return IsKnownField(field) && field != FieldRange::Blank;
}

// The field a value name stands for, as GetFieldName writes it ("pStart"
// for the project's start); names compare without case, as all value names
// of the settings do. -1 when none.
int FieldOfValueName(const QString& name)
{
    const CProjectLocale& catalogue = GetFieldTable();
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int field = 0; field < FieldRange::Count; ++field)
            if (HasDefaultTitle(field) && catalogue.GetFieldName(field).compare(name, cs) == 0)
                return field;
    return -1;
}

int BorderOfValueName(const QString& name)
{
    for (int border = 0; border < BoxStyle::kCount; ++border)
        if (GetFieldTable().GetBoxStyleName(border).compare(name, Qt::CaseInsensitive) == 0)
            return border;
    return -1;
}

// Calls read for every value name of a subkey; false when there is no such
// subkey. The key is back at the program key afterwards.
bool ForEachValue(CRegistryKey& programKey, const QString& subKey, const std::function<void(const QString&)>& read)
{
    if (!programKey.KeyExists(subKey))
        return false;
    programKey.OpenSubKey(subKey);
    for (int position = programKey.HasValues() ? 1 : 0; position != 0;)
        read(programKey.EnumValueName(position));
    programKey.OpenParentKey();
    return true;
}

// Empties a subkey and fills it anew.
void RewriteSubKey(CRegistryKey& programKey, const QString& subKey, const std::function<void()>& write)
{
    programKey.DeleteKey(subKey);
    if (programKey.OpenSubKey(subKey))
        write();
    programKey.OpenParentKey();
}

} // namespace

bool IsRollupModeOf(int field, quint32 mode)
{
    return GetFieldTable().IsSummableField(field) && mode != quint32(RollupCode(RollupMode::None)) &&
           mode < quint32(kRollupModeCount);
}

void LoadFieldLists(CRegistryKey& programKey, CProgramSettings& settings)
{
    const CProjectLocale& catalogue = GetFieldTable();

    std::vector<int> custom;
    const bool customStored = ForEachValue(programKey, kCustomTaskFields, [&](const QString& name) {
        const int field = catalogue.FindFieldNameIndex(name);
        if (field >= 0)
            custom.push_back(field);
    });
    settings.customTaskFields =
        customStored ? custom : std::vector<int>(std::begin(kDefaultCustomFields), std::end(kDefaultCustomFields));

    ClearDefaultFieldTitles();
    ClearDefaultColumnTitles();
    ForEachValue(programKey, kFieldTitles, [&](const QString& name) {
        const int field = FieldOfValueName(name);
        QString title;
        if (field >= 0 && programKey.ReadString(name, title) && !title.isEmpty())
            SetDefaultFieldTitle(field, title);
    });
    ForEachValue(programKey, kBorderTitles, [&](const QString& name) {
        const int border = BorderOfValueName(name);
        QString title;
        if (border >= 0 && programKey.ReadString(name, title) && !title.isEmpty())
            SetDefaultColumnTitle(border, title);
    });

    settings.rollups.fill(0);
    std::vector<int> fields;
    std::vector<RollupMode> modes;
    ForEachValue(programKey, kRollupFields, [&](const QString& name) {
        const int field = catalogue.FindFieldNameIndex(name);
        quint32 mode = 0;
        if (field >= 0 && programKey.ReadDWord(name, mode) && IsRollupModeOf(field, mode)) {
            settings.rollups[std::size_t(field)] = std::uint8_t(mode);
            fields.push_back(field);
            modes.push_back(static_cast<RollupMode>(mode));
        }
    });
    CProjectData::SetDefaultRollups({fields, modes});
}

void SaveFieldLists(CRegistryKey& programKey, const CProgramSettings& settings)
{
    const CProjectLocale& catalogue = GetFieldTable();
    RewriteSubKey(programKey, kCustomTaskFields, [&] {
        for (int field : settings.customTaskFields)
            if (IsKnownField(field))
                programKey.WriteDWord(catalogue.GetFieldNameRef(field), 1);
    });
    const CFieldTitles& titles = DefaultFieldTitles();
    RewriteSubKey(programKey, kFieldTitles, [&] {
        for (int position = 0; position < titles.GetTitleCount(); ++position) {
            const int field = titles.GetFieldAt(position);
            const QString title = titles.GetTitleAt(position);
            if (HasDefaultTitle(field) && !title.isEmpty())
                programKey.WriteString(catalogue.GetFieldName(field), title);
        }
    });
    // The flag styles' titles are their flag fields' titles, saved above.
    RewriteSubKey(programKey, kBorderTitles, [&] {
        for (int border = 0; border < BoxStyle::kCount; ++border) {
            const QString title = titles.GetColumnTitle(border);
            if (BoxStyle::FlagFieldOf(border) < 0 && !title.isEmpty())
                programKey.WriteString(catalogue.GetBoxStyleName(border), title);
        }
    });
    RewriteSubKey(programKey, kRollupFields, [&] {
        for (int field = 0; field < FieldRange::RollupCount; ++field) {
            const int mode = settings.rollups[std::size_t(field)];
            if (IsRollupModeOf(field, quint32(mode)))
                programKey.WriteDWord(catalogue.GetFieldName(field), quint32(mode));
        }
    });
}
