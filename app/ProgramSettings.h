#pragma once

#include "app/FileAssociations.h"
#include "dialogs/options/ViewSaving.h"
#include "model/fields/FieldIds.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class CRegistryKey;

// The program's settings, kept under "Software\Quorvane\Tessival": flat
// values in the section "Options", lists in subkeys of their own. Loaded
// once at start-up, before the field catalogue is set up; saved when the
// program ends after a complete start. Every list subkey is rewritten
// whole, so what was removed in the program is gone from the settings too.
struct CProgramSettings
{
    // "Options"
    QString appFolder;             // the executable's folder (not stored)
    QString newView;               // "NewView"
    QString createView;            // "CreateView"
    QString documentFolder;        // "DocumentFolder"
    QString currentDocumentFolder; // last folder of a document dialog (not stored)
    QString templateFolder;        // "TemplateFolder": view and page-layout files
    QString currentTemplateFolder; // last folder of a view or page-layout dialog (not stored)
    ViewSaving saveViews = ViewSaving::Save; // "SaveViews"
    int launchBrowser = 0;         // "HTMLLaunchBrowser"
    int thumbnail = 0;             // "HTMLThumbnail"
    // "GotoProgram" of the other edition's options: set when Morrendt runs
    // beside this program and takes charts from it.
    int siblingFlag = 0;

    // Subkeys. The default field and border titles ("Field Titles",
    // "Border Titles") go straight into the model's application-wide table
    // (DefaultFieldTitles), which the title dialogs change.
    CFileAssociations fileAssociations; // "File Associations"
    std::vector<int> customTaskFields;  // "Custom Task Fields"
    // "Rollup Fields": per task field its summary mode (CProjectData), 0
    // none; loading hands them to the model as the defaults of new charts.
    std::array<std::uint8_t, FieldRange::RollupCount> rollups{};
};

// Folders the defaults come from. The document and template folders start
// in the user's documents folder, else the home folder; never in the
// program's own folder, which earlier versions stored and which is taken as
// not set.
struct CSettingsFolders {
    QString appFolder;       // the executable's folder
    QString documentsFolder; // the user's documents folder; empty when there is none
    QString homeFolder;
};

void LoadSettings(CProgramSettings& settings, const CSettingsFolders& folders);
void SaveSettings(const CProgramSettings& settings);

// The list subkeys (custom task fields, field and border titles, rollups)
// of an open program key.
void LoadFieldLists(CRegistryKey& programKey, CProgramSettings& settings);
void SaveFieldLists(CRegistryKey& programKey, const CProgramSettings& settings);
// Whether a stored rollup mode is one the field can have: the field rolls
// up at all and the mode is one the model knows.
bool IsRollupModeOf(int field, quint32 mode);
