/*
 * Runs the common part of a dialog that edits several styles of one group at once, leaving the
 * values themselves to five virtual methods. A click on a group refills the list, and a change of
 * the selection rebuilds the shown values: the first selected style is loaded, the others are
 * merged into it, and the result goes onto the controls. On the way back the controls are read
 * once and stored into each selected style. A list row is tied to its style only by its distance
 * from the group's first index, so the list must hold the names in table order.
 */
#include "dialogs/format/StyleListDialog.h"

#include "dialogs/base/DialogHelpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

CStyleListDlg::CStyleListDlg(const QString& title, const QString& basedOnTitle, QWidget* parent)
    : CDataDialog(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* basedOn = new QGroupBox(basedOnTitle, this);
    auto* radios = new QVBoxLayout(basedOn);
    m_groups =
        AddRadioGroup(*basedOn, *radios,
                      {QStringLiteral("Critical Path"), QStringLiteral("Flags"), QStringLiteral("Progress")});
    left->addWidget(basedOn);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumHeight(180);
    left->addWidget(m_list, 1);
    m_selectAll = new QPushButton(QStringLiteral("Select All"), this);
    left->addWidget(m_selectAll);

    m_values = new QWidget(this);
    m_valuesLayout = new QVBoxLayout(m_values);
    m_valuesLayout->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_values, 1);
    AddCommandButtons(*this, *layout);

    connect(m_groups, &QButtonGroup::idClicked, this, [this] { FillList(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_selectAll, &QPushButton::clicked, this, [this] { m_list->selectAll(); });
}

QAbstractButton* CStyleListDlg::GroupButton(BoxStyle::Policy group) const
{
    return m_groups->button(group);
}

std::vector<int> CStyleListDlg::SelectedStyles() const
{
    std::vector<int> styles;
    // Row 2 of the Flags list is style 7 + 2 = 9. The clamp covers m_shownGroup still being -1
    // before the first fill, which would index outside the table.
    const int first =
        kGroupStarts[static_cast<std::size_t>(std::clamp(m_shownGroup, 0, BoxStyle::PolicyCount - 1))];
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            styles.push_back(first + row);
    return styles;
}

void CStyleListDlg::SelectRows(const std::vector<int>& rows)
{
    {
        // With signals on, each step would run OnSelectionChanged for a half-made selection; the
        // single call after the block sees the final one.
        const QSignalBlocker quiet(m_list);
        m_list->clearSelection();
        for (const int row : rows)
            if (QListWidgetItem* item = m_list->item(row))
                item->setSelected(true);
    }
    OnSelectionChanged();
}

void CStyleListDlg::OnInitDialog()
{
    CDataDialog::OnInitDialog();
    FillList();
}

void CStyleListDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeRadio(dx, *m_groups, m_group);
    // A group that is still negative after saving becomes 0, so the caller can use m_group as an
    // index.
    if (dx.m_bSaveAndValidate && m_group < 0)
        m_group = 0;
}

void CStyleListDlg::FillList()
{
    // checkedId() is -1 while no button is checked; the clamp turns that into group 0.
    m_shownGroup = std::clamp(m_groups->checkedId(), 0, BoxStyle::PolicyCount - 1);
    const int first = kGroupStarts[static_cast<std::size_t>(m_shownGroup)];
    // The table has one entry more than there are groups, so the last group, 2, ends at entry 3
    // and covers styles 29 to 36.
    const int end = kGroupStarts[static_cast<std::size_t>(m_shownGroup) + 1];
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (int style = first; style < end; ++style)
            m_list->addItem(m_names.value(style));
    }
    SelectRows({0});
}

void CStyleListDlg::OnSelectionChanged()
{
    const std::vector<int> styles = SelectedStyles();
    // Nothing selected: nothing to show, and nothing a control could write to.
    m_values->setEnabled(!styles.empty());
    if (styles.empty())
        return;
    LoadValues(styles.front());
    for (std::size_t i = 1; i < styles.size(); ++i)
        MergeValues(styles[i]);
    ShowValues();
}

void CStyleListDlg::ApplyValues()
{
    const std::vector<int> styles = SelectedStyles();
    if (styles.empty())
        return;
    // Read once before the loop, so that every selected style is stored from the same values.
    ReadValues();
    for (const int style : styles)
        StoreValues(style);
}
