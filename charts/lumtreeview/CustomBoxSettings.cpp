/*
 * Condenses the size groups and borders of several boxes into one set of dialog values, and turns
 * an edited set back into writes to each box. The apply step needs both the shown and the chosen
 * values, because comparing them is how it tells which sizes the user touched. Its result tells
 * the caller how much of the chart has to be refreshed.
 */
#include "charts/lumtreeview/CustomBoxSettings.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "platform/InstalledService.h"
#include "styles/BorderStyle.h"
#include "styles/ViewFormatDialogs.h"

namespace {

class CNoCustomBoxDialog : public ICustomBoxDialog
{
public:
    bool Edit(SCustomBoxSettings&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Custom Box Settings"));
        return false;
    }
};

CInstalledService<ICustomBoxDialog, CNoCustomBoxDialog> g_customBoxDialog;

bool ReadGroups(const CLumTreeCtrl& chart, LumTreeHandle box, LumTreeItem& fields)
{
    // Clearing comes first, as it would wipe the mask, which names the two fields to fetch, and
    // the box handle.
    fields = LumTreeItem();
    fields.mask = LTIF::HEIGHTGROUP | LTIF::WIDTHGROUP;
    fields.item = box;
    return chart.GetItem(fields);
}

} // namespace

ICustomBoxDialog& CustomBoxDialog()
{
    return g_customBoxDialog.Get();
}

ICustomBoxDialog* SetCustomBoxDialog(ICustomBoxDialog* dialog)
{
    return g_customBoxDialog.Install(dialog);
}

SCustomBoxSettings ReadCustomBoxSettings(const CLumTreeCtrl& chart, const std::vector<LumTreeHandle>& boxes)
{
    SCustomBoxSettings settings;
    // Stands for the first box that can be read, not the first in the list, since that one seeds
    // the settings. With no readable box the defaults are returned.
    bool first = true;
    for (const LumTreeHandle box : boxes) {
        LumTreeItem fields;
        CBorderStyle border;
        if (!ReadGroups(chart, box, fields) || !border.ReadFromItem(box, chart))
            continue;
        // A box sizes on its own unless it belongs to a group (0 or more).
        const CheckState width = CheckOf(fields.widthGroup < 0);
        const CheckState height = CheckOf(fields.heightGroup < 0);
        const SBorderPreset preset = GetBorderPreset(border);
        if (first) {
            settings.independentWidth = width;
            settings.independentHeight = height;
            settings.border = preset;
            first = false;
            continue;
        }
        // Once mixed, a value stays mixed. Width groups 3, -2, 3 give unchecked, then mixed, and
        // the third box's unchecked differs from mixed and sets it again.
        if (settings.independentWidth != width)
            settings.independentWidth = CheckState::Mixed;
        if (settings.independentHeight != height)
            settings.independentHeight = CheckState::Mixed;
        GatherBorderPreset(settings.border, preset);
    }
    return settings;
}

SCustomBoxChange ApplyCustomBoxSettings(const CLumTreeCtrl& chart, const std::vector<LumTreeHandle>& boxes,
                                        const SCustomBoxSettings& shown, const SCustomBoxSettings& chosen,
                                        const CustomBoxStyleOf& styleOf, const CustomBoxBorderOf& borderOf)
{
    SCustomBoxChange change;
    // A state left mixed, or as it was shown, changes no box.
    const bool setWidth = chosen.reset || (chosen.independentWidth != CheckState::Mixed &&
                                           chosen.independentWidth != shown.independentWidth);
    const bool setHeight = chosen.reset || (chosen.independentHeight != CheckState::Mixed &&
                                            chosen.independentHeight != shown.independentHeight);
    for (const LumTreeHandle box : boxes) {
        LumTreeItem fields;
        CBorderStyle before;
        if (!ReadGroups(chart, box, fields) || !before.ReadFromItem(box, chart))
            continue;
        // Called for each readable box, even when no size is set, so styleOf must not be empty;
        // borderOf is called only on reset.
        const SCustomBoxStyle style = styleOf(box);
        int height = fields.heightGroup;
        int width = fields.widthGroup;
        // Reset wins over the check state: the style's group is taken even when the chosen state
        // is checked.
        if (setHeight)
            height =
                !chosen.reset && chosen.independentHeight == CheckState::Checked ? -2 : style.heightGroup;
        if (setWidth)
            width = !chosen.reset && chosen.independentWidth == CheckState::Checked ? -2 : style.widthGroup;
        // Both groups go in one call, so a size that is not being set is passed with the value
        // just read.
        if (height != fields.heightGroup || width != fields.widthGroup) {
            chart.SetItemCustom(box, height, width);
            change.sizes = change.any = true;
        }
        CBorderStyle after = before;
        if (chosen.reset)
            after = borderOf(box);
        else
            SetBorderPreset(after, chosen.border);
        if (!after.IsEqual(before)) {
            after.ApplyToItem(box, chart);
            change.any = true;
            // Or-ed over the boxes, so one box with a new edge depth is enough to ask for a
            // layout.
            change.depths = change.depths || after.IsEdgeDepthDifferent(before);
        }
    }
    return change;
}
