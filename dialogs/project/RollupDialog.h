#pragma once

#include "dialogs/base/DataDialog.h"
#include "model/project/RollupMode.h"

#include <QString>

#include <cstdint>
#include <vector>

class CProjectData;
class QButtonGroup;
class QLabel;
class QListWidget;
class QRadioButton;

// "Rollup": how each summable field of the project rolls up into summary
// tasks. A check list of the fields by title (checked while the field
// rolls up) beside the choice for the selected field: "Don't rollup this
// field", "Sum", "Smallest", "Largest" — for a date field "Earliest" and
// "Latest" without "Largest". Checking a line chooses the first kind,
// clearing it the none; choosing a kind checks the line exactly when it
// is one. "Set as Default" makes the choices the application's defaults
// for new charts at once; the project takes them on OK (`SaveRollups`).
class CRollupDlg : public CDataDialog
{
public:
    enum : int { FieldList = 1201, DefaultButton = 1202 };
    struct SField
    {
        int id = 0;
        QString title;
        RollupMode option = RollupMode::None;
        bool date = false;
    };

    explicit CRollupDlg(const CProjectData& project, QWidget* parent = nullptr);

    // The project's summable fields with their titles and options.
    static std::vector<SField> CollectFields(const CProjectData& project);

    const std::vector<SField>& Fields() const { return m_fields; }
    int RowOf(int field) const;
    QListWidget* List() const { return m_list; }
    QRadioButton* OptionButton(RollupMode option) const;
    QLabel* Label() const { return m_label; }
    void SelectRow(int row);
    // What clicking the radio of an option does.
    void ChooseOption(RollupMode option);
    void OnSetAsDefault();
    // Whether "Set as Default" was pressed while the dialog was open, and
    // the options it made the defaults (one per field, in order).
    bool DefaultsWereSet() const { return m_defaultsSet; }
    const std::vector<RollupMode>& DefaultOptions() const { return m_defaults; }

    // The options into the project (after OK); the summaries of changed
    // fields are worked out again.
    void SaveRollups(CProjectData& project) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange&) override {}

private:
    void ShowOptionOf(int row);
    void OnItemChanged(int row);

    std::vector<SField> m_fields;
    QListWidget* m_list;     // child
    QButtonGroup* m_options; // child
    QLabel* m_label;         // child: the selected field's title
    bool m_filling = false;
    bool m_defaultsSet = false;
    std::vector<RollupMode> m_defaults;
};
