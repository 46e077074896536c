#pragma once

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/fields/TaskKind.h"
#include "model/format/Locale.h"

#include <QString>
#include <QStringList>

class CTextWindow;

// The field catalogue: every task and project value is addressed by a field
// id 0-269, and the catalogue tells its name, value kind and storage slot,
// the words of the enumerated fields by language, and which fields may be
// edited when. "Duration" (29) is a duration in slot 5 of the task record;
// "pStart" in a view file is the project's start (245), "Start" the task's
// (35). Ids outside 0-269 (files may carry up to 511) are unknown fields:
// kind None, empty name, never editable.
//
// One catalogue serves the whole application (`GetFieldTable`), and the
// program installs it as its locale (measurement system). The field data is fixed, so every query
// is const.
class CProjectLocale : public CLocale
{
public:
    // With fromLocale the locale part reads the user's settings, else the defaults.
    explicit CProjectLocale(bool fromLocale = false);
    ~CProjectLocale() override;

    // The locale part to its defaults; the field data never changes.
    void SetDefaults() override;
    // Reads a locale's settings (0 with useUserDefault: the user's).
    // Start-up calls it, and again when the system settings change.
    void Init(LCID locale, bool useUserDefault);

    // Field entries.
    int GetFieldType(int id) const { return FieldEntryOf(id).kind; }
    // The slot of a known field; 0 for unknown ids.
    int GetFieldSlot(int id) const { return FieldEntryOf(id).slot; }
    // The catalogue's 32-bit entry: kind in bits 0-3, slot from bit 4.
    unsigned GetFieldFlags(int id) const;
    const QString& GetFieldNameRef(int id) const { return FieldNameOf(id); }
    // The name as chart and view files write it: from id 234 on with a "p" in
    // front ("pStart" for 245).
    QString GetFieldName(int id) const;
    // The id among 0-233 whose name equals the text in any case; -1 when none.
    int FindFieldNameIndex(const QString& text) const;
    // The id of a name as `GetFieldName` writes it (exact case); 233
    // (" (Blank)") when none.
    int FindFieldByName(const QString& xmlName) const;

    // Value lists.
    QString GetEnumText(int language, int list, int value, int style) const;
    // Reading takes Chinese words under any user locale, so that a Chinese
    // plan's words are still recognised.
    bool ParseEnumText(int language, int list, const QString& text, int& value) const;
    // The first language in which the text names a value of the list; 0 when none.
    int FindEnumLanguage(int list, const QString& text) const;
    int GetEnumValueCount(int list) const;
    void GetEnumStyleNames(int list, QStringList& names) const;
    // The language whose words the value lists show for a language: Chinese
    // (4) only under a Chinese (Taiwan) user locale, else English.
    static int NormalizeEnumLanguage(int language);

    // Edit controls showing a list value.
    bool ReadEnumFromWindow(const CTextWindow& window, int language, int list, int& value) const;
    // Steps the value shown by delta; past either end it wraps to the other
    // end when wrap is positive, else stops there. Writes the plain word back.
    void StepFieldValueWindowText(CTextWindow& window, int delta, int language, int list, int wrap) const;

    // Edit rules.
    static bool IsSteppableType(int kind);
    bool IsEditableField(int id) const { return HasRule(id, FieldRule::Edit); }
    bool IsFieldListMember(int id) const { return HasRule(id, FieldRule::Msp); }
    bool IsSummableField(int id) const;
    bool IsCalculatedField(int id) const { return HasRule(id, FieldRule::Calc); }
    // linked while the project is linked to a Microsoft Project plan.
    // Unknown ids are read-only.
    bool IsFieldReadOnly(int id, TaskKind taskKind, bool linked) const;
    bool IsSimpleWritableField(int id) const;

    // Fills a field set (anything with RemoveAll and AddField(field, format,
    // title, flag)) with every field a task shows.
    template <class FieldSet> void FillAllFieldsSet(FieldSet& set) const
    {
        set.RemoveAll();
        for (int id = FieldRange::FirstTask; id <= FieldRange::PageConnector; ++id)
            if (IsInAllFieldsSet(id))
                set.AddField(id, AllFieldsSetFormat(id), QString(), false);
    }
    bool IsInAllFieldsSet(int id) const;
    // The format code a field takes in the all-fields set.
    int AllFieldsSetFormat(int id) const;

    // The name of a box category (0-36: "Critical Task" ... "Completed
    // Summary"); empty for other indexes.
    QString GetBoxStyleName(int index) const;

private:
    static bool HasRule(int id, unsigned rule) { return (FieldEntryOf(id).rules & rule) != 0; }
};

// The application's one field catalogue, initialised for the user's locale
// on first use.
CProjectLocale& GetFieldTable();
