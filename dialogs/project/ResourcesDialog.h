#pragma once

#include "dialogs/base/DataDialog.h"
#include "grid/GridCtrl.h"

#include <vector>

class CProjectData;
class CProjectDocument;

// "Resources": the project's resource table in the program's grid, one row
// per resource ID with its name, initials and group. Typing into a blank
// row numbers it (and the blank rows above it); Insert and Delete renumber
// the rows below. Nothing reaches the project before `SaveResources`.
//
// Example: with resources 1 Ann, 2 Bob and 5 Eve, rows 3 and 4 stand empty
// with their IDs; deleting row 2 makes Eve 4, and on OK Bob is removed
// from the table and from every task he was assigned to.
class CResourcesDlg : public CDataDialog, public IGridOwner
{
public:
    enum : int { Grid = 1109, InsertButton = 1034, DeleteButton = 1033 };
    enum : int { IdColumn = 0, NameColumn = 1, InitialsColumn = 2, GroupColumn = 3 };
    static constexpr GridColour kBackground = GridRgb(255, 255, 224);

    explicit CResourcesDlg(CProjectData& project, QWidget* parent = nullptr);
    ~CResourcesDlg() override;

    CGridCtrl& GridCtrl() const { return *m_grid; }

    struct SRow
    {
        int id = 0;  // 0: a row without ID
        int uid = 0; // 0: a row that does not come from the table
        QString name;
        QString initials;
        QString group;
    };
    void SetRow(int row, const SRow& values);
    SRow GetRow(int row);

    void InsertResource();
    void DeleteResource();
    const std::vector<int>& RemovedIds() const { return m_removed; }

    // Writes the dialog's result into the project (after OK).
    void SaveResources();

    long OnGridNotify(CGridCtrl& grid, int code, int row, int col) override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    void OnEndEdit(int row, int col);

    CProjectData& m_project;
    CGridCtrl* m_grid; // owned by the dialog
    std::vector<int> m_removed;
};

// The document's Resources command: the dialog on its project; after OK the
// resources are stored, the views refreshed and the document marked
// modified. False when cancelled.
bool ShowResourcesDialog(CProjectDocument& document);
// Runs a prepared dialog (QDialog::Accepted or Rejected); tests fill it in.
using ResourcesDialogRunner = std::function<int(CResourcesDlg&)>;
[[nodiscard]] ResourcesDialogRunner* SetResourcesDialogRunner(ResourcesDialogRunner* runner);
