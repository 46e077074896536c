#pragma once

#include "document/DocumentApp.h"

#include <QString>

#include <vector>

// The file types a chart can be saved as, in the order the Save As dialog
// lists them: the chart itself, the other edition's chart, MPX in the
// project's language ("MPX (German)", or plain "MPX" for a language without
// its own entry), MPX for P3 (English, without the outline) and, after a
// language of its own, MPX in English.
struct SSaveFileType
{
    QString filter;    // "VOK Chart (*.vok)"
    QString extension; // "vok": given to a chosen name that has none
    CDocumentApp::SaveType type;
    int language;      // the MPX language (a primary language id)
    bool flattened;
};
std::vector<SSaveFileType> SaveFileTypes(int projectLanguage);

// The Save As dialog of a chart, titled by a string id, starting in folder
// with the proposed name. False on Cancel.
bool ChooseSaveType(const QString& proposedName, const QString& folder, int titleId, int projectLanguage,
                    CDocumentApp::SSaveChoice& choice);

// "Browse for Data File": another place of a linked chart's data file,
// starting in folder with the file type of the old path. False on Cancel.
bool BrowseDataFile(const QString& oldPath, const QString& folder, QString& chosenPath);
