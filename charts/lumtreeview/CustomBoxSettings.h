#pragma once

#include "charts/print/BorderPresets.h"
#include "lumtree/LumTreeTypes.h"
#include "platform/CheckState.h"

#include <functional>
#include <vector>

class CBorderStyle;
class CLumTreeCtrl;

// What the "Custom Box Settings" dialog shows and answers for the selected
// boxes of a chart: whether each box sizes on its own ("Independent Width",
// "Independent Height": checked for all boxes, mixed for some) or shares the size of
// its kind's group as the view style says, and the border values the boxes
// share (values that differ between them are mixed, and a mixed value is
// left as each box has it). "Reset" answers OK with the reset flag: the
// boxes take their sizes and borders from the view style again.
struct SCustomBoxSettings
{
    CheckState independentWidth = CheckState::Unchecked;
    CheckState independentHeight = CheckState::Unchecked;
    SBorderPreset border;
    bool reset = false;

    bool operator==(const SCustomBoxSettings&) const = default;
};

// The dialog, which the application shell provides. Until it installs one
// the stand-in says that the dialog is not available and answers false.
class ICustomBoxDialog
{
public:
    virtual ~ICustomBoxDialog() = default;
    // Shows the settings; true on OK (or Reset) with the values chosen.
    virtual bool Edit(SCustomBoxSettings& settings) = 0;
};

// The installed dialog; never null.
ICustomBoxDialog& CustomBoxDialog();
// Installs a dialog (not owned), or the stand-in with nullptr.
[[nodiscard]] ICustomBoxDialog* SetCustomBoxDialog(ICustomBoxDialog* dialog);

// The settings the boxes share: the first box's, with every value another
// box differs in turned mixed. Boxes the chart does not know are skipped.
SCustomBoxSettings ReadCustomBoxSettings(const CLumTreeCtrl& chart, const std::vector<LumTreeHandle>& boxes);

// What the view style gives a box: the group values of its kind (summary
// or task box) and the border of its task.
struct SCustomBoxStyle
{
    int heightGroup = -1;
    int widthGroup = -1;
};
using CustomBoxStyleOf = std::function<SCustomBoxStyle(LumTreeHandle box)>;
using CustomBoxBorderOf = std::function<CBorderStyle(LumTreeHandle box)>;

// What applying changed: a chart whose box sizes or border depths changed
// lays out again; anything else only repaints.
struct SCustomBoxChange
{
    bool sizes = false;
    bool depths = false;
    bool any = false;
};

// Applies the dialog's answer to the boxes. A size state the user changed
// sets every box: independent boxes leave their kind's group (-2), the
// others join the group the view style gives their kind. Borders take the
// answer's values that are not mixed. With reset every box takes its
// kind's groups and its task's border from the view style.
SCustomBoxChange ApplyCustomBoxSettings(const CLumTreeCtrl& chart, const std::vector<LumTreeHandle>& boxes,
                                        const SCustomBoxSettings& shown, const SCustomBoxSettings& chosen,
                                        const CustomBoxStyleOf& styleOf, const CustomBoxBorderOf& borderOf);
