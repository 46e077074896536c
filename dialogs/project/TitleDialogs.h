#pragma once

#include "dialogs/base/DataDialog.h"

#include <QString>

#include <vector>

class CGridCtrl;
class CProjectData;
class QPushButton;

// The two title dialogs share one face: a grid of what is titled (read
// only) beside the project's title of it (editable), with "Reset" (every
// title the application's default), "Clear All" and "Set as Default"
// (the application's defaults become the titles shown, empty ones none).
// Nothing reaches the project before `SaveTitles`, which the caller runs
// after OK; the titles are not undoable, as they never were.
//
// Example: Field Names shows "Text1" with the title "Supplier"; clearing the
// cell and pressing OK leaves no title for Text1, which shows "Text1" again.
class CTitlesDlg : public CDataDialog
{
public:
    enum : int { Grid = 1101, ResetButton = 1102, ClearButton = 1103, DefaultButton = 1104 };

    CGridCtrl& GridCtrl() const { return *m_grid; }
    int RowCount() const { return static_cast<int>(m_ids.size()); }
    // Row n of the list is grid row n + 1; ids are field ids or box style indexes.
    int IdAt(int row) const { return m_ids[static_cast<std::size_t>(row)]; }
    int RowOf(int id) const;
    QString NameAt(int row) const;
    QString TitleAt(int row) const;
    void SetTitleAt(int row, const QString& title);

    void OnReset();
    void OnClearAll();
    void OnSetAsDefault();

    // Writes the titles shown into the project: its table is emptied, then
    // every non-empty title is stored; a linked plan is given them too.
    virtual void SaveTitles() = 0;

protected:
    CTitlesDlg(CProjectData& project, const QString& caption, const QString& heading, QWidget* parent);
    // Fills the grid; the derived dialog calls it with its rows.
    void Fill(const std::vector<int>& ids, const std::vector<QString>& names,
              const std::vector<QString>& titles);
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void resizeEvent(QResizeEvent* event) override;

    // After the titles are stored: a linked plan takes the field titles.
    void TitlesSaved();

    virtual QString DefaultTitle(int id) const = 0;
    virtual void ClearDefaults() = 0;
    virtual void SetDefault(int id, const QString& title) = 0;

    CProjectData& m_project;

private:
    void WidenLastColumn();

    CGridCtrl* m_grid; // child
    QString m_heading;
    std::vector<int> m_ids;
};

// "Field Names": one row per field of the catalogue; the project's fields
// (the ids after " (Blank)") are named in blue.
class CFieldNamesDlg : public CTitlesDlg
{
public:
    explicit CFieldNamesDlg(CProjectData& project, QWidget* parent = nullptr);
    void SaveTitles() override;

    // The fields listed, in order: every known field but " (Blank)".
    static std::vector<int> ListedFields();

protected:
    QString DefaultTitle(int id) const override;
    void ClearDefaults() override;
    void SetDefault(int id, const QString& title) override;
};

// "Border Names": the 37 box border styles.
class CBorderNamesDlg : public CTitlesDlg
{
public:
    explicit CBorderNamesDlg(CProjectData& project, QWidget* parent = nullptr);
    void SaveTitles() override;

protected:
    QString DefaultTitle(int id) const override;
    void ClearDefaults() override;
    void SetDefault(int id, const QString& title) override;
};
