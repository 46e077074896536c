#pragma once

#include "charts/export/PictureExport.h"
#include "platform/InstalledService.h"

#include <optional>

// Answers the "Save Picture" dialog with set options while it lives (no
// answer: Cancel), and remembers the folder the dialog would start in.
class CAnsweringPictureDialog : public CSavePictureDialog
{
public:
    bool Run(SPictureOptions& options) override
    {
        startFolder = options.path;
        if (!answer)
            return false;
        options = *answer;
        return true;
    }
    std::optional<SPictureOptions> answer;
    QString startFolder;

private:
    CServiceScope<CSavePictureDialog> m_installed{SetSavePictureDialog, this}; // in force while this lives
};
