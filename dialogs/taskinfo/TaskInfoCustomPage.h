#pragma once

#include "dialogs/base/PropertyPage.h"
#include "grid/GridCtrl.h"

class CTaskInfoSheet;
class QPushButton;

// "Custom": any fields the user picks, as a two-column list "Field" /
// "Value" in the program's grid, both columns edited in place. Rows mirror
// the sheet's custom list (row n shows entry n - 1); a field may stand in
// several rows, which then always show the same text. A value that does
// not parse for its field stays as typed, in red, and OK is refused with
// its kind's message until it is corrected.
class CTaskInfoCustomPage : public CPropertyPage, public IGridOwner
{
public:
    enum : int { Grid = 1109, RemoveButton = 1033, AddButton = 1034, InsertButton = 1035 };
    static constexpr GridColour kInvalidColour = GridRgb(255, 0, 0);
    static constexpr GridColour kReadOnlyColour = GridRgb(128, 128, 128);
    static constexpr GridColour kBackground = GridRgb(255, 255, 224);

    CTaskInfoCustomPage();
    ~CTaskInfoCustomPage() override;

    void SetSheet(CTaskInfoSheet* sheet) { m_sheet = sheet; }
    CGridCtrl& GridCtrl() const { return *m_grid; }

    // The buttons' operations (also the Delete and Insert keys while no
    // cell is being edited).
    void RemoveField();
    void AddField();
    void InsertField();
    // Sets up a row's two cells from entry index.
    void SetUpRow(int row, int index);

    long OnGridNotify(CGridCtrl& grid, int code, int row, int col) override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnBeginEdit(int row, int col);
    void OnEndEdit(int row, int col);
    void FieldChosen(int row);
    void ValueEntered(int row);
    void ShowEntryText(int index, GridColour colour);
    void AutoSizeColumns();
    void InsertRowAt(int row);
    int RowOfIndex(int index) const { return index + 1; }

    CTaskInfoSheet* m_sheet = nullptr; // not owned
    CGridCtrl* m_grid;                 // owned by the page
};
