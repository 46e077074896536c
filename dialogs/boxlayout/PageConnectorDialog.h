#pragma once

#include "dialogs/boxlayout/BoxLayoutDialog.h"
#include "model/format/NumberFormat.h"
#include "styles/BorderStyle.h"
#include "styles/LineStyle.h"

class QPushButton;

// "Page Connector": the box of a page connector laid out like any box (the
// box layout dialog), with its border and its line. "Border..." edits the
// border in the Border dialog and shows it on the preview box at once;
// "Line..." edits the line, with its length, in the Lines dialog. The caller
// fills the grid, the border, the line and its length, runs the dialog and
// reads them back after OK; Cancel drops every change, those of the two
// buttons included.
//
// Example: a connector whose border is a thin black outline: "Border...",
// choose the rounded shape, OK, and the preview box shows rounded corners;
// `m_border` holds the rounded border once the page connector dialog ends
// with OK.
class CPageConnectorDlg : public CBoxLayoutDlg
{
public:
    enum : int { BorderButtonId = 1042, LineButtonId = 1055 };

    explicit CPageConnectorDlg(QWidget* parent = nullptr);

    CBorderStyle m_border; // the connector box's border
    CLineStyle m_line;     // the line from the box to the page's edge
    int m_lineLength = 0;  // its length, twips

    QPushButton* BorderButton() const { return m_borderButton; }
    QPushButton* LineButton() const { return m_lineButton; }
    void OnBorder();
    void OnLine();

protected:
    void OnInitDialog() override;

private:
    // Shows the border on the preview box and lays the box out again.
    void ShowBorder();

    CNumberFormat m_format; // the user's measurement for the line's length
    QPushButton* m_borderButton;
    QPushButton* m_lineButton;
};
