#pragma once

#include "dialogs/base/DataDialog.h"
#include "model/format/NumberFormat.h"

#include <functional>

class CStepEdit;

// The four margins of a cell, in twips. -1 means "not set" (or, in a dialog
// editing several cells, "they differ"): the edit shows nothing, and an
// edit left empty stores -1 again.
struct SCellMargins
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const SCellMargins&) const = default;
};

// "Margins": the four cell margins as lengths with their unit words in the
// user's measurement ("0.1\"", "2 mm", "4 pt"). The arrows step a margin by
// 14 twips (0.7 pt), never below 0; a text that is not a length is refused
// with "Invalid Measurement" and the dialog stays open. A margin whose text
// the user did not change comes back exactly as it went in (40 twips shows
// as 0.03" but stays 40).
//
// How a formatting dialog uses it: fill `SCellMargins` from the selected
// cells (-1 where they differ), `PromptCellMargins(margins, this)`, and on
// true write back each margin that is not -1.
class CMarginsDlg : public CDataDialog
{
public:
    enum : int { LeftEdit = 1016, RightEdit = 1017, TopEdit = 1018, BottomEdit = 1044 };

    explicit CMarginsDlg(QWidget* parent = nullptr);

    SCellMargins m_margins;

    CStepEdit* Edit(int id) const;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CNumberFormat m_format;
    QString m_loaded[4]; // the texts as loaded, left to bottom
};

// Runs the Margins dialog on the margins; false when cancelled (the margins
// are then as they were). Tests install a prompt in its place.
bool PromptCellMargins(SCellMargins& margins, QWidget* parent = nullptr);
using CellMarginsPrompt = std::function<bool(SCellMargins& margins)>;
[[nodiscard]] CellMarginsPrompt* SetCellMarginsPrompt(CellMarginsPrompt* prompt);
