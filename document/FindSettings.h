#pragma once

#include <QString>

// What the user last asked the Find dialog for, which Find Next repeats in
// the active view: the text "review", not matching case, whole words only,
// finds "Design review" but not "Reviewer".
struct SFindSettings
{
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool forward = true;
};

// The program's one set of find settings (the main frame's Find dialog
// writes it, the views read it).
SFindSettings& FindSettings();
