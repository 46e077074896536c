#pragma once

#include "dialogs/base/DataDialog.h"
#include "dialogs/boxlayout/BoxCellValues.h"
#include "dialogs/boxlayout/CellSelectorCtrl.h"
#include "model/fields/FieldChooser.h"
#include "styles/GridStyle.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class CColorPicker;
class CFontNameCombo;
class CFontSizeCombo;
class CMixedCheck;
class CProjectData;
class CStepEdit;
class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// The box layout dialog: the grid of cells a box shows (which field each
// cell shows and how: font, alignment, rotation, wrapping, colours, label,
// margins, edges), edited on a live preview of one box. The user selects a
// cell, or drags over a range, and every control shows what the selected
// cells share (a control the cells differ in shows nothing, and writes
// nothing until the user sets it). Rows and columns are inserted and
// deleted around the selection, ranges merged and split.
//
// The dialog works on its own copy, m_grid: the caller copies its grid in
// before running it and back after OK, and makes the undoable change
// itself. Every change shows in the preview at once; Cancel drops them all.
//
// Two forms share it: the Boxes form of the box charts (captions such as
// "Task Boxes"; with a progress bar colour and Copy and Paste of the whole
// grid as "Grid Data") and the page layout form, whose grids show the
// project's fields (m_fieldList.rangeMode 2).
class CBoxLayoutDlg : public CDataDialog
{
public:
    enum ECellCommand {
        InsertAbove,
        InsertBelow,
        InsertLeft,
        InsertRight,
        DeleteRows,
        DeleteColumns,
        CommandCount
    };
    // The colours the dialog offers.
    enum EColour { TextColour, FillColour, ProgressColour };

    explicit CBoxLayoutDlg(QWidget* parent = nullptr);
    ~CBoxLayoutDlg() override;

    // Set by the caller before running.
    const CProjectData* m_project = nullptr; // not owned; null: fields show their names
    QString m_caption;                       // empty: "Box Layout"
    SFieldChooserOptions m_fieldList;        // rangeMode 2: a grid of project fields
    int m_background = 0xFFFFFF;             // the preview's background
    CGridStyle m_grid;                       // the working copy

    // The selection: the grid indexes of its first and last cell.
    int FirstSelected() const { return m_first; }
    int LastSelected() const { return m_last; }
    // Selects the range between two cells and shows what they share.
    void SelectRange(int first, int last);
    const SBoxCellValues& Values() const { return m_values; }

    // The user's commands, as the buttons and the cell menu give them.
    void DoCellCommand(ECellCommand command);
    bool IsCommandEnabled(ECellCommand command) const;
    // A colour chosen in one of the colour pickers.
    void OnColourChosen(EColour which, int colour);
    // "Margins...": the margins the selected cells share (-1 where they
    // differ) go to `ask`, which answers false for Cancel; on OK every
    // margin that is not -1 is written into every selected cell.
    using MarginsAsk = std::function<bool(std::array<int, 4>& margins)>; // left, right, top, bottom
    void EditMargins(const MarginsAsk& ask);
    // "Gridlines...": the Cell Edges dialog's answer applied (see ApplyCellEdges).
    void EditCellEdges();
    // The cell menu of a right click on a cell; null when the click missed
    // the cells. The menu's actions carry their ECellCommand as data.
    std::unique_ptr<QMenu> CellMenu(int cell);
    // Shows the menu at a global position and runs what was chosen. Qt's
    // menu unless a test installs its own way of showing it.
    using MenuRunner = std::function<QAction*(QMenu& menu, QPoint global)>;
    [[nodiscard]] static MenuRunner* SetMenuRunner(MenuRunner* runner);
    void OnCellRightClick(int cell, QPoint global);

    // The controls (for the tests and the forms).
    CCellSelectorCtrl& Preview() { return m_preview; }
    QComboBox* FieldCombo() const { return m_fieldCombo; }
    QComboBox* FormatCombo() const { return m_formatCombo; }
    CFontNameCombo* FontCombo() const { return m_fontCombo; }
    CFontSizeCombo* SizeCombo() const { return m_sizeCombo; }
    QComboBox* AlignCombo() const { return m_alignCombo; }
    QComboBox* VerticalCombo() const { return m_verticalCombo; }
    QComboBox* RotateCombo() const { return m_rotateCombo; }
    CMixedCheck* BoldCheck() const { return m_bold; }
    CMixedCheck* ItalicCheck() const { return m_italic; }
    CMixedCheck* UnderlineCheck() const { return m_underline; }
    CMixedCheck* WrapCheck() const { return m_wrap; }
    QLineEdit* WrapEdit() const { return m_wrapEdit; }
    QLineEdit* LabelEdit() const { return m_labelEdit; }
    CMixedCheck* AfterCheck() const { return m_after; }
    QCheckBox* MergeCheck() const { return m_merge; }
    QCheckBox* InteriorCheck() const { return m_interior; }
    CMixedCheck* MinimizeHeightCheck() const { return m_minimizeHeight; }
    CMixedCheck* MinimizeWidthCheck() const { return m_minimizeWidth; }
    QPushButton* CommandButton(ECellCommand command) const { return m_commandButtons[command]; }
    QPushButton* MarginsButton() const { return m_marginsButton; }
    CColorPicker* ColourPicker(EColour which) const { return m_colours[which]; }
    QPushButton* GridlinesButton() const { return m_gridlinesButton; }

    // The wrap count's arrows (a delta of -1 is a step up): the count moves
    // by the negated delta within 0..2147483647 and applies as typed.
    void StepWrapCount(int delta);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange&) override {}

    // One cell's values into the controls' values; the differences of
    // another cell turned mixed; the field values written into a cell.
    // The Boxes form adds its progress bar to each.
    virtual void LoadCellValues(int cell);
    virtual void MergeCellValues(int cell);
    virtual void StoreFieldValues(int cell);

    // The row the Boxes form adds its own controls to (under the colours).
    QBoxLayout* ExtraRow() const { return m_extraRow; }
    // A colour picker with its default entry, whose choice applies at once.
    CColorPicker* AddColourPicker(EColour which, const QString& defaultText);
    // Applies the values to every selected cell and refreshes the preview.
    void ApplyStyleValues();
    void ApplyFieldValues();
    // The initial cell: the one showing the title (project grids) or the
    // name, else cell 0.
    int InitialCell() const;
    // Sends field set, fonts, grid and box text to the preview again.
    void RebuildPreview();
    SBoxCellValues m_values;

private:
    void BuildControls();
    void FillFixedLists();
    void FillFieldCombo();
    // Refills the format list when the field's kind (or value list)
    // differs from the one shown; true when it did.
    bool FillFormats(int field, bool force);
    void ReadControls();
    void ShowValues();
    // Every cell origin of the selection, row by row.
    std::vector<int> SelectedOrigins() const;
    GridRect SelectedRect() const;
    void PushGrid();
    // Lays the box out again and fits it to the preview.
    void RefreshPreview();
    QString BoxText(const CFieldSet& fields) const;
    void OnMergeClicked();
    void OnMinimizeClicked(bool height);
    void OnInteriorClicked();
    void OnWrapTextEdited(const QString& text);
    void OnLabelEdited(const QString& text);

    CCellSelectorCtrl m_preview;
    int m_first = 0;
    int m_last = 0;
    int m_formatKind = -2; // the kind the format list was filled for; -1 mixed
    int m_formatSlot = -1;
    bool m_loading = false; // while controls are set from the values

    QComboBox* m_fieldCombo = nullptr; // children of the dialog
    QComboBox* m_formatCombo = nullptr;
    CFontNameCombo* m_fontCombo = nullptr;
    CFontSizeCombo* m_sizeCombo = nullptr;
    QComboBox* m_alignCombo = nullptr;
    QComboBox* m_verticalCombo = nullptr;
    QComboBox* m_rotateCombo = nullptr;
    CMixedCheck* m_bold = nullptr;
    CMixedCheck* m_italic = nullptr;
    CMixedCheck* m_underline = nullptr;
    CMixedCheck* m_wrap = nullptr;
    CStepEdit* m_wrapSpin = nullptr; // the count with its arrows
    QLineEdit* m_wrapEdit = nullptr; // the spin's edit
    QLineEdit* m_labelEdit = nullptr;
    CMixedCheck* m_after = nullptr;
    QCheckBox* m_merge = nullptr;
    QCheckBox* m_interior = nullptr;
    CMixedCheck* m_minimizeHeight = nullptr;
    CMixedCheck* m_minimizeWidth = nullptr;
    std::array<QPushButton*, CommandCount> m_commandButtons{};
    QPushButton* m_marginsButton = nullptr;
    QPushButton* m_gridlinesButton = nullptr;
    std::array<CColorPicker*, 3> m_colours{}; // by EColour; progress in the Boxes form only
    QBoxLayout* m_extraRow = nullptr;
};

// The Boxes form: the box charts' boxes, with the progress bar colour and
// the whole grid copied and pasted as "Grid Data".
class CBoxesDlg : public CBoxLayoutDlg
{
public:
    explicit CBoxesDlg(QWidget* parent = nullptr);

    QPushButton* CopyButton() const { return m_copyButton; }
    QPushButton* PasteButton() const { return m_pasteButton; }
    void OnCopy();
    // Leaves everything as it was when the clipboard holds no grid or its
    // text does not parse.
    void OnPaste();

protected:
    void OnInitDialog() override;
    // The progress bar first, then the cell's fields.
    void StoreFieldValues(int cell) override;

private:
    QPushButton* m_copyButton;
    QPushButton* m_pasteButton;
};
