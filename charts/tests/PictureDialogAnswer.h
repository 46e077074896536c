#pragma once

#include "charts/export/PictureExport.h"

#include <optional>

// Answers the "Save Picture" dialog with set options while it lives (no
// answer: Cancel), and remembers the folder the dialog would start in.
class CAnsweringPictureDialog : public CSavePictureDialog
{
public:
    CAnsweringPictureDialog() { SetSavePictureDialog(this); }
    ~CAnsweringPictureDialog() override { SetSavePictureDialog(nullptr); }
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
};
