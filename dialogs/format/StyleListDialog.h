#pragma once

#include "dialogs/base/DataDialog.h"
#include "model/fields/BoxStyles.h"

#include <QStringList>

#include <array>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

// What the Borders and Text Styles dialogs share: a table of the 37 box
// styles in three groups ("Critical Path" 0-6, "Flags" 7-28, "Progress"
// 29-36), the group the chart's styles are "based on", and a list of that
// group's style names, several of which may be selected. The value
// controls show what the selected styles share and write every value the
// user set into each of them at once; a value they differ in is mixed and
// written to none.
//
// Example: selecting "Critical" and "Noncritical", whose fills differ,
// shows no fill; choosing a text colour then gives both that colour and
// leaves each fill as it was. With nothing selected the value controls are
// disabled and nothing is written. Switching groups keeps what was written
// into the previous group's styles.
class CStyleListDlg : public CDataDialog
{
public:
    // The first style of each group, by BoxStyle::Policy, and the end.
    static constexpr std::array<int, 4> kGroupStarts = {0, 7, 29, 37};

    // Set by the caller: the 37 names and the group (a BoxStyle::Policy).
    QStringList m_names;
    int m_group = 0;

    QListWidget* List() const { return m_list; }
    QAbstractButton* GroupButton(BoxStyle::Policy group) const;
    QPushButton* SelectAllButton() const { return m_selectAll; }
    QWidget* ValuesPanel() const { return m_values; }
    // The style indexes of the selected list rows, in list order.
    std::vector<int> SelectedStyles() const;
    // Selects rows of the list by their position (tests and the dialog).
    void SelectRows(const std::vector<int>& rows);

protected:
    CStyleListDlg(const QString& title, const QString& basedOnTitle, QWidget* parent);

    // The box the derived dialog lays its value controls into.
    QBoxLayout* ValuesLayout() const { return m_valuesLayout; }
    // One style's values into the shown values; another's differences
    // turned mixed; the shown values onto the controls and back; the values
    // that are not mixed written into one style.
    virtual void LoadValues(int style) = 0;
    virtual void MergeValues(int style) = 0;
    virtual void ShowValues() = 0;
    virtual void ReadValues() = 0;
    virtual void StoreValues(int style) = 0;
    // After a control's change: the controls read and written into every
    // selected style.
    void ApplyValues();

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void FillList();
    void OnSelectionChanged();

    QButtonGroup* m_groups;     // owned by the dialog
    QListWidget* m_list;        // child
    QPushButton* m_selectAll;   // child
    QWidget* m_values;          // child
    QBoxLayout* m_valuesLayout; // the values panel's
    int m_shownGroup = -1;      // the group whose names the list holds
};
