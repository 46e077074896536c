/*
 * Edits a copy of the rollup options, with one m_fields entry for each line of the list at the
 * same index. The constructor collects the entries from the project and OnInitDialog builds the
 * lines from them. A check box and the radio buttons are two ways to set the same option, so
 * OnItemChanged and ChooseOption write it into the entry and bring the other control into line.
 * SaveRollups puts the entries into the project, while OnSetAsDefault works on the application's
 * defaults independently of that.
 */
#include "dialogs/project/RollupDialog.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CRollupDlg::CRollupDlg(const CProjectData& project, QWidget* parent)
    : CDataDialog(parent), m_fields(CollectFields(project)), m_list(new QListWidget(this)),
      m_options(new QButtonGroup(this)), m_label(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Rollup"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* fields = new QVBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Fields:"), this);
    caption->setBuddy(m_list);
    fields->addWidget(caption);
    fields->addWidget(m_list, 1);
    body->addLayout(fields, 1);
    auto* choice = new QGroupBox(QStringLiteral("Rollup"), this);
    auto* choices = new QVBoxLayout(choice);
    choices->addWidget(m_label);
    // The code of a mode indexes these texts and is also the id of its button, so the texts must
    // stand in the order of the codes.
    const char* texts[] = {"Don't rollup this field", "Sum", "Smallest", "Largest"};
    for (int option = RollupCode(RollupMode::None); option <= RollupCode(RollupMode::LargestOrFirst);
         ++option) {
        auto* button = new QRadioButton(QString::fromLatin1(texts[option]), choice);
        m_options->addButton(button, option);
        choices->addWidget(button);
    }
    choices->addStretch(1);
    body->addWidget(choice);
    layout->addLayout(body, 1);
    auto* row = new QHBoxLayout;
    auto* setDefault = new QPushButton(QStringLiteral("Set as Default"), this);
    setDefault->setAutoDefault(false);
    Bind(DefaultButton, setDefault);
    Bind(FieldList, m_list);
    row->addWidget(setDefault);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRollupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRollupDlg::reject);
    connect(setDefault, &QPushButton::clicked, this, &CRollupDlg::OnSetAsDefault);
    // idClicked comes from clicks and not from setChecked, so showing an option in ShowOptionOf
    // does not count as choosing it.
    connect(m_options, &QButtonGroup::idClicked, this,
            [this](int option) { ChooseOption(static_cast<RollupMode>(option)); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { ShowOptionOf(row); });
    // Unlike idClicked, itemChanged is also sent when the code sets a check state, which is why
    // OnItemChanged has to tell the two apart.
    connect(m_list, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { OnItemChanged(m_list->row(item)); });
    resize(480, 360);
}

std::vector<CRollupDlg::SField> CRollupDlg::CollectFields(const CProjectData& project)
{
    const CProjectLocale& catalogue = GetFieldTable();
    std::vector<SField> fields;
    for (int id = 0; id < FieldRange::RollupCount; ++id) {
        if (!catalogue.IsSummableField(id))
            continue;
        SField field;
        field.id = id;
        field.title = GetFieldTitle(&project.FieldTitles(), id);
        field.date = catalogue.GetFieldType(id) == FieldKind::Date;
        // For a date field a stored Smallest becomes SumOrEarliest, shown as "Earliest", and
        // Largest becomes SmallestOrLatest, shown as "Latest".
        field.option = project.GetFieldRollup(id);
        // A date field rolls up to its earliest or latest date only; the
        // model's own words for those come down to the dialog's two.
        if (field.date && field.option == RollupMode::Smallest)
            field.option = RollupMode::SumOrEarliest;
        else if (field.date && field.option == RollupMode::Largest)
            field.option = RollupMode::SmallestOrLatest;
        // An option beyond the last choice offered for the field becomes None, so the dialog has a
        // button to show for it. For a date field that limit is one lower, and LargestOrFirst
        // already falls to None.
        if (RollupCode(field.option) >
            RollupCode(field.date ? RollupMode::SmallestOrLatest : RollupMode::LargestOrFirst))
            field.option = RollupMode::None;
        fields.push_back(field);
    }
    return fields;
}

// Gives the list row of a field ID, or -1 when the field is not among the summable ones.
int CRollupDlg::RowOf(int field) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].id == field)
            return static_cast<int>(i);
    return -1;
}

// Null when the group has no button for the mode's code.
QRadioButton* CRollupDlg::OptionButton(RollupMode option) const
{
    return qobject_cast<QRadioButton*>(m_options->button(RollupCode(option)));
}

void CRollupDlg::OnInitDialog()
{
    // An item made with the list as parent is in the list at once, so setFlags and setCheckState
    // send itemChanged. Without this guard the first of them would find the new line still
    // unchecked and reset an option such as Sum to None.
    m_filling = true;
    m_list->clear();
    for (const SField& field : m_fields) {
        auto* item = new QListWidgetItem(QStringLiteral("  ") + field.title, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(field.option != RollupMode::None ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    SelectRow(0);
}

void CRollupDlg::SelectRow(int row)
{
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
    // Called directly because currentRowChanged is not sent when the row is already current. With
    // an empty list the current row is -1, which clears the label and disables the buttons.
    ShowOptionOf(m_list->currentRow());
}

void CRollupDlg::ShowOptionOf(int row)
{
    const bool valid = row >= 0 && row < static_cast<int>(m_fields.size());
    for (QAbstractButton* button : m_options->buttons())
        button->setEnabled(valid);
    if (!valid) {
        m_label->clear();
        return;
    }
    const SField& field = m_fields[static_cast<std::size_t>(row)];
    m_label->setText(field.title);
    // Dates use the same two codes under other words, so the texts are set anew whenever the
    // selection moves between a date and another field.
    OptionButton(RollupMode::SumOrEarliest)
        ->setText(field.date ? QStringLiteral("Earliest") : QStringLiteral("Sum"));
    OptionButton(RollupMode::SmallestOrLatest)
        ->setText(field.date ? QStringLiteral("Latest") : QStringLiteral("Smallest"));
    OptionButton(RollupMode::LargestOrFirst)->setVisible(!field.date);
    if (QAbstractButton* button = m_options->button(RollupCode(field.option)))
        button->setChecked(true);
}

void CRollupDlg::OnItemChanged(int row)
{
    if (m_filling || row < 0 || row >= static_cast<int>(m_fields.size()))
        return;
    SField& field = m_fields[static_cast<std::size_t>(row)];
    const bool checked = m_list->item(row)->checkState() == Qt::Checked;
    // When ChooseOption checks a line for "Largest", this is called with the option already
    // stored. Going on would replace it with Sum.
    if (checked == (field.option != RollupMode::None))
        return; // the check follows a chosen option
    // The earlier kind is not remembered: clearing a "Largest" line and checking it again gives
    // "Sum".
    field.option = checked ? RollupMode::SumOrEarliest : RollupMode::None;
    if (row == m_list->currentRow())
        ShowOptionOf(row);
}

void CRollupDlg::ChooseOption(RollupMode option)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_fields.size()))
        return;
    SField& field = m_fields[static_cast<std::size_t>(row)];
    // The button is hidden for dates, but this method is public and can be called without it.
    if (field.date && option == RollupMode::LargestOrFirst)
        return;
    // Must be stored before setCheckState below, which calls OnItemChanged at once; that compares
    // the check with this value.
    field.option = option;
    if (QAbstractButton* button = m_options->button(RollupCode(option)))
        button->setChecked(true);
    m_list->item(row)->setCheckState(option != RollupMode::None ? Qt::Checked : Qt::Unchecked);
}

// The IDs and options are parallel lists, matched by index. Cancel does not take the defaults
// back. Pressing again replaces m_defaults, while options changed after the last press are not in
// it.
void CRollupDlg::OnSetAsDefault()
{
    std::vector<int> ids;
    std::vector<RollupMode> options;
    for (const SField& field : m_fields) {
        ids.push_back(field.id);
        options.push_back(field.option);
    }
    CProjectData::SetDefaultRollups({ids, options});
    m_defaults = options;
    m_defaultsSet = true;
}

// Writes the option of each collected field, changed or not, including those CollectFields
// converted for the dialog.
void CRollupDlg::SaveRollups(CProjectData& project) const
{
    for (const SField& field : m_fields)
        project.SetFieldRollup(field.id, field.option);
}
