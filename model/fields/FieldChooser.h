#pragma once

#include <QString>

#include <vector>

class CFieldTitles;

// The field lists of the dialogs' field choosers, by filter. Entries show
// the field's title and are sorted as a sorted combo box sorts (case
// ignored), except that numbered fields follow their base in number order:
// "Text1", "Text2" ... "Text10" stand one after the other where "Text"
// would stand, not "Text10" between "Text1" and "Text2".
struct SFieldChoice
{
    int field;
    QString title;
    bool operator==(const SFieldChoice&) const = default;
};

struct SFieldChooserOptions
{
    // 2: the page and document fields (233/234-268); else the task fields (0-233/232).
    int rangeMode = 0;
    // Only " (Blank)" (with includeBlank) and " (Page Connector)".
    bool specialOnly = false;
    bool includeBlank = false;
    bool textOnly = false;   // text fields fit to show as a label
    bool identifier = false; // text fields and the two ids that name a task
    bool resource = false;   // text fields and the resource fields
    bool date = false;       // the dates a user picks from
};

// Fills a combo's entries (emptied first); titles may be null (catalogue names).
void FillFieldCombo(std::vector<SFieldChoice>& combo, const SFieldChooserOptions& options,
                    const CFieldTitles* titles);
// The field ids of FillFieldCombo's list in list order (field menus use the same order).
std::vector<int> CreateFieldCombo(const SFieldChooserOptions& options, const CFieldTitles* titles);
