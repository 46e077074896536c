#include "dialogs/format/GroupsDialog.h"

#include "dialogs/base/ControlWindows.h"
#include "dialogs/base/DialogHelpers.h"
#include "dialogs/boxlayout/MarginsDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "model/fields/FieldChooser.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTitleExchange.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "platform/DataExchange.h"
#include "platform/UiServices.h"
#include "styles/NetworkGroupBuild.h"
#include "styles/NetworkGroupListBox.h"
#include "styles/NetworkGroupValues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNoGroupField = FieldRange::Blank;
// The sides of the margins dialog's values, in its order.
constexpr LtSide kMarginSides[] = {LtSide::Left, LtSide::Right, LtSide::Top, LtSide::Bottom};
constexpr int kBoldBit = 0x01, kItalicBit = 0x02, kUnderlineBit = 0x08;

// A heading's fill as the cell keeps it: a colour, or -1 for none.
ColorRef StoredFill(const CCellStyle& cell)
{
    return static_cast<ColorRef>(cell.Value(CCellStyle::BkColor));
}

bool IsResourceNameField(int field)
{
    return field == FieldId::ResourceNames || field == FieldId::ResourceInitials;
}

} // namespace

// --- Group By -----------------------------------------------------------------------------------

CGroupByDialog::CGroupByDialog(const CProjectData& project, QWidget* parent)
    : CDataDialog(parent), m_project(project), m_modes(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Group By"));
    auto* layout = new QVBoxLayout(this);
    auto* outline = new QRadioButton(QStringLiteral("Group by Outline"), this);
    auto* fields = new QRadioButton(QStringLiteral("Group by Fields:"), this);
    m_modes->addButton(outline, CGroupStyle::ByOutline);
    m_modes->addButton(fields, CGroupStyle::ByFields);
    layout->addWidget(outline);
    layout->addWidget(fields);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Empty Group Label:"), this), 0, 3);
    const QString captions[kRows] = {QStringLiteral("First by:"), QStringLiteral("Then by:"),
                                     QStringLiteral("Then by:")};
    for (int row = 0; row < kRows; ++row) {
        auto* field = new QComboBox(this);
        auto* order = new QComboBox(this);
        order->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending"), QStringLiteral("Use")});
        auto* label = new QLineEdit(this);
        m_fieldCombos[static_cast<std::size_t>(row)] = field;
        m_orderCombos[static_cast<std::size_t>(row)] = order;
        m_labelEdits[static_cast<std::size_t>(row)] = label;
        grid->addWidget(new QLabel(captions[row], this), row + 1, 0);
        grid->addWidget(field, row + 1, 1);
        grid->addWidget(order, row + 1, 2);
        grid->addWidget(label, row + 1, 3);
        Bind(FieldCtl + row, field);
        Bind(OrderCtl + row, order);
        Bind(LabelCtl + row, label);
        // A pick chooses field grouping even when it picks the field shown.
        for (QComboBox* combo : {field, order}) {
            connect(combo, &QComboBox::currentIndexChanged, this, &CGroupByDialog::ChooseFields);
            connect(combo, &QComboBox::activated, this, &CGroupByDialog::ChooseFields);
        }
        connect(label, &QLineEdit::textChanged, this, &CGroupByDialog::ChooseFields);
    }
    layout->addLayout(grid);
    AddCommandButtons(*this, *layout);
    // The fields the project's tasks have, with none first.
    SFieldChooserOptions options;
    options.includeBlank = true;
    std::vector<SFieldChoice> choices;
    FillFieldCombo(choices, options, &project.FieldTitles());
    m_loading = true;
    for (QComboBox* combo : m_fieldCombos)
        for (const SFieldChoice& choice : choices)
            combo->addItem(choice.title, choice.field);
    m_loading = false;
}

QAbstractButton* CGroupByDialog::ModeButton(int mode) const
{
    return m_modes->button(mode);
}

void CGroupByDialog::ChooseFields()
{
    if (!m_loading)
        m_modes->button(CGroupStyle::ByFields)->setChecked(true);
}

QString CGroupByDialog::RefusalOf(const std::array<int, kRows>& fields)
{
    const int first = fields[0], second = fields[1], third = fields[2];
    if (second == kNoGroupField && third != kNoGroupField)
        return QStringLiteral(
            "You cannot choose a third field to group by unless you also choose a second field.");
    if (first == second || first == third || (second == third && second != kNoGroupField))
        return QStringLiteral("You cannot group by the same field twice.");
    if (std::count_if(fields.begin(), fields.end(), IsResourceNameField) >= 2)
        return QStringLiteral("You cannot group by both Resource Names and Resource Initials.");
    if ((IsResourceNameField(first) &&
         (second == FieldId::ResourceGroup || third == FieldId::ResourceGroup)) ||
        (IsResourceNameField(second) && third == FieldId::ResourceGroup))
        return QStringLiteral(
            "You cannot group by Resource Group after grouping by Resource Names or Resource Initials.");
    return {};
}

void CGroupByDialog::DoDataExchange(CDataExchange& dx)
{
    m_loading = !dx.m_bSaveAndValidate;
    if (dx.m_bSaveAndValidate) {
        m_mode =
            m_modes->checkedId() == CGroupStyle::ByFields ? CGroupStyle::ByFields : CGroupStyle::ByOutline;
    } else if (QAbstractButton* button = m_modes->button(m_mode)) {
        button->setChecked(true);
    }
    const CFieldTitles* titles = &m_project.FieldTitles();
    for (int row = 0; row < kRows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        DDX_FieldCombo(dx, FieldCtl + row, m_fields[at], titles);
        QComboBox* order = m_orderCombos[at];
        if (dx.m_bSaveAndValidate)
            m_orders[at] = std::max(0, order->currentIndex());
        else
            order->setCurrentIndex(std::clamp(m_orders[at], 0, order->count() - 1));
        if (dx.m_bSaveAndValidate)
            m_labels[at] = m_labelEdits[at]->text();
        else
            m_labelEdits[at]->setText(m_labels[at]);
    }
    m_loading = false;
    if (!dx.m_bSaveAndValidate || m_mode != CGroupStyle::ByFields)
        return;
    const QString refusal = RefusalOf(m_fields);
    if (refusal.isEmpty())
        return;
    AfxMessageBox(refusal, MB::OK | MB::ICONWARNING);
    dx.Fail(FieldCtl + 1);
}

// --- Groups -------------------------------------------------------------------------------------

CGroupsDlg::CGroupsDlg(const CProjectData& project, const CGroupStyle& style, const CNetworkGroupList& nodes,
                       QWidget* parent)
    : CDataDialog(parent), m_project(project), m_description(new QLabel(this)),
      m_groupList(new QListWidget(this)), m_checkList(std::make_unique<CWidgetCheckList>(m_groupList))
{
    TakeStyle(style, nodes);
    setWindowTitle(QStringLiteral("Groups"));
    auto* layout = new QVBoxLayout(this);
    QPushButton* change = BuildGroupList(*layout);
    QPushButton* margins = nullptr;
    layout->addWidget(BuildHeadings(margins));
    layout->addWidget(BuildSeparators());
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // "No Groups" ends the dialog as OK with the groups hidden.
    QAbstractButton* noGroups = AddEndingButton(*this, *buttons, QStringLiteral("No Groups"), m_noGroups);
    for (QPushButton* button : {change, m_moveUp, m_moveDown, margins})
        button->setAutoDefault(false);

    BindControls(change, margins, noGroups);
    ConnectControls(change, margins);
    resize(520, 560);
}

void CGroupsDlg::TakeStyle(const CGroupStyle& style, const CNetworkGroupList& nodes)
{
    m_mode = style.Value(CGroupStyle::GroupBy) == CGroupStyle::ByFields ? CGroupStyle::ByFields
                                                                        : CGroupStyle::ByOutline;
    for (int level = 0; level < CGroupStyle::kLevelCount; ++level) {
        const auto at = static_cast<std::size_t>(level);
        m_fields[at] = style.GetField(level);
        m_orders[at] = style.GetOrder(level);
        m_labels[at] = style.GetNullName(level);
    }
    m_hideEmpty = style.Value(CGroupStyle::HideEmpty) != 0;
    m_milestones = style.Value(CGroupStyle::Milestones) != 0;
    m_obscure = style.Value(CGroupStyle::Obscure) != 0;
    for (int level = 0; level < kLevels; ++level)
        m_levels[static_cast<std::size_t>(level)] = style.Cell(level);
    const CCellStyle& first = style.Cell(0);
    m_top = {first.GetEdgeStyle(LtSide::Top), first.GetEdgeWidth(LtSide::Top),
             first.GetEdgeColor(LtSide::Top)};
    m_bottom = {first.GetEdgeStyle(LtSide::Bottom), first.GetEdgeWidth(LtSide::Bottom),
                first.GetEdgeColor(LtSide::Bottom)};
    CopyGroupNodeList(nodes, m_nodes);
}

// The grouping's description and list with its buttons, and the switches;
// the "Change..." button.
QPushButton* CGroupsDlg::BuildGroupList(QVBoxLayout& layout)
{
    auto* top = new QHBoxLayout;
    auto* byCaption = new QLabel(QStringLiteral("Group By:"), this);
    byCaption->setBuddy(m_groupList);
    top->addWidget(byCaption);
    top->addWidget(m_description, 1);
    auto* change = new QPushButton(QStringLiteral("Change..."), this);
    top->addWidget(change);
    layout.addLayout(top);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_groupList, 1);
    auto* moves = new QVBoxLayout;
    m_moveUp = new QPushButton(QStringLiteral("Move Up"), this);
    m_moveDown = new QPushButton(QStringLiteral("Move Down"), this);
    moves->addWidget(m_moveUp);
    moves->addWidget(m_moveDown);
    moves->addStretch(1);
    listRow->addLayout(moves);
    layout.addLayout(listRow, 1);
    m_hideEmptyBox = new QCheckBox(QStringLiteral("Automatically hide empty groups"), this);
    m_milestonesBox = new QCheckBox(QStringLiteral("Milestones in separate group"), this);
    m_obscureBox = new QCheckBox(QStringLiteral("Group headers obscure dependency lines"), this);
    for (QCheckBox* box : {m_hideEmptyBox, m_milestonesBox, m_obscureBox})
        layout.addWidget(box);
    return change;
}

// The fonts and colours of the group headings; margins is its "Margins..."
// button.
QGroupBox* CGroupsDlg::BuildHeadings(QPushButton*& margins)
{
    auto* headings = new QGroupBox(QStringLiteral("Group Headings"), this);
    auto* headingGrid = new QGridLayout(headings);
    m_levelCombo = new QComboBox(headings);
    m_levelCombo->addItem(QStringLiteral("All"));
    for (int level = 0; level < kLevels; ++level)
        m_levelCombo->addItem(QString::number(level));
    auto* levelCaption = new QLabel(QStringLiteral("Apply to level:"), headings);
    levelCaption->setBuddy(m_levelCombo);
    headingGrid->addWidget(levelCaption, 0, 0);
    headingGrid->addWidget(m_levelCombo, 0, 1);
    m_face = new CFontNameCombo(headings);
    m_size = new CFontSizeCombo(headings);
    headingGrid->addWidget(new QLabel(QStringLiteral("Font:"), headings), 1, 0);
    headingGrid->addWidget(m_face, 1, 1);
    headingGrid->addWidget(new QLabel(QStringLiteral("Size:"), headings), 1, 2);
    headingGrid->addWidget(m_size, 1, 3);
    m_bold = new CMixedCheck(QStringLiteral("Bold"), headings);
    m_italic = new CMixedCheck(QStringLiteral("Italic"), headings);
    m_underline = new CMixedCheck(QStringLiteral("Underline"), headings);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {static_cast<QCheckBox*>(m_bold), static_cast<QCheckBox*>(m_italic),
                           static_cast<QCheckBox*>(m_underline)})
        styles->addWidget(box);
    styles->addStretch(1);
    headingGrid->addLayout(styles, 2, 0, 1, 4);
    m_textPicker = MakeDialogColorPicker(headings, {}, QStringLiteral("Box"));
    m_fillPicker = MakeDialogColorPicker(headings, QStringLiteral("None"), QStringLiteral("None"));
    headingGrid->addWidget(new QLabel(QStringLiteral("Text:"), headings), 3, 0);
    headingGrid->addWidget(m_textPicker, 3, 1);
    headingGrid->addWidget(new QLabel(QStringLiteral("Fill:"), headings), 3, 2);
    headingGrid->addWidget(m_fillPicker, 3, 3);
    margins = new QPushButton(QStringLiteral("Margins..."), headings);
    headingGrid->addWidget(margins, 4, 3);
    return headings;
}

// The separator lines above and below every heading.
QGroupBox* CGroupsDlg::BuildSeparators()
{
    auto* separators = new QGroupBox(QStringLiteral("Separator Lines"), this);
    auto* separatorGrid = new QGridLayout(separators);
    m_topLine = MakeDialogLinePicker(separators, QStringLiteral("None"));
    m_bottomLine = MakeDialogLinePicker(separators, QStringLiteral("None"));
    m_topColour = MakeDialogColorPicker(separators, {}, QStringLiteral("Box"));
    m_bottomColour = MakeDialogColorPicker(separators, {}, QStringLiteral("Box"));
    const std::pair<const char*, QWidget*> separatorCells[] = {
        {"Top &Style:", m_topLine},
        {"Top &Color:", m_topColour},
        {"Bottom &Style:", m_bottomLine},
        {"Bottom &Color:", m_bottomColour},
    };
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(separatorCells[i].first), separators);
        caption->setBuddy(separatorCells[i].second);
        separatorGrid->addWidget(caption, i / 2, (i % 2) * 2);
        separatorGrid->addWidget(separatorCells[i].second, i / 2, (i % 2) * 2 + 1);
    }
    for (CLinePicker* line : {m_topLine, m_bottomLine})
        line->SetDefaultText(QStringLiteral("None"));
    for (CColorPicker* colour : {m_topColour, m_bottomColour})
        colour->SetDefaultText(QStringLiteral("Box"));
    return separators;
}

void CGroupsDlg::BindControls(QPushButton* change, QPushButton* margins, QAbstractButton* noGroups)
{
    Bind(GroupListCtl, m_groupList);
    Bind(MoveUpButton, m_moveUp);
    Bind(MoveDownButton, m_moveDown);
    Bind(ChangeButton, change);
    Bind(HideEmptyCheck, m_hideEmptyBox);
    Bind(MilestonesCheck, m_milestonesBox);
    Bind(ObscureCheck, m_obscureBox);
    Bind(LevelCombo, m_levelCombo);
    Bind(FontCombo, m_face);
    Bind(SizeCombo, m_size);
    Bind(BoldCheck, m_bold);
    Bind(ItalicCheck, m_italic);
    Bind(UnderlineCheck, m_underline);
    Bind(TextPicker, m_textPicker);
    Bind(FillPicker, m_fillPicker);
    Bind(TopLinePicker, m_topLine);
    Bind(TopColourPicker, m_topColour);
    Bind(BottomLinePicker, m_bottomLine);
    Bind(BottomColourPicker, m_bottomColour);
    Bind(MarginsButton, margins);
    Bind(NoGroupsButton, noGroups);
}

void CGroupsDlg::ConnectControls(QPushButton* change, QPushButton* margins)
{
    connect(change, &QPushButton::clicked, this, &CGroupsDlg::OnChange);
    connect(m_moveUp, &QPushButton::clicked, this, &CGroupsDlg::OnMoveUp);
    connect(m_moveDown, &QPushButton::clicked, this, &CGroupsDlg::OnMoveDown);
    connect(margins, &QPushButton::clicked, this, &CGroupsDlg::OnMargins);
    connect(m_milestonesBox, &QCheckBox::clicked, this, &CGroupsDlg::OnMilestones);
    connect(m_groupList, &QListWidget::currentRowChanged, this, [this] { UpdateMoveButtons(); });
    connect(m_levelCombo, &QComboBox::activated, this, &CGroupsDlg::ApplyToLevel);
    // Every heading control writes into the levels chosen as soon as it changes.
    for (CMixedCheck* box : {m_bold, m_italic, m_underline})
        connect(box, &QCheckBox::clicked, this, [this] { HeadingChanged(); });
    connect(m_face, &QComboBox::currentIndexChanged, this, [this] { HeadingChanged(); });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this] { HeadingChanged(); });
    if (QLineEdit* typed = m_size->lineEdit())
        connect(typed, &QLineEdit::editingFinished, this, [this] { HeadingChanged(); });
    for (CColorPicker* picker : {m_textPicker, m_fillPicker})
        connect(picker, &CPickerButton::PickerSelect, this, [this] { HeadingChanged(); });
}

CGroupsDlg::~CGroupsDlg()
{
    FreeGroupNodeList(m_nodes);
}

void CGroupsDlg::OnInitDialog()
{
    m_levelCombo->setCurrentIndex(0);
    ApplyToLevel(0);
    RebuildGroups(false);
}

void CGroupsDlg::DoDataExchange(CDataExchange& dx)
{
    const std::pair<QCheckBox*, bool*> checks[] = {
        {m_hideEmptyBox, &m_hideEmpty}, {m_milestonesBox, &m_milestones}, {m_obscureBox, &m_obscure}};
    for (const auto& [box, value] : checks) {
        if (dx.m_bSaveAndValidate)
            *value = box->isChecked();
        else
            box->setChecked(*value);
    }
    if (!dx.m_bSaveAndValidate) {
        m_topLine->SetLine(m_top.style, m_top.width);
        m_bottomLine->SetLine(m_bottom.style, m_bottom.width);
        m_topColour->SetColour(static_cast<ColorRef>(m_top.colour));
        m_bottomColour->SetColour(static_cast<ColorRef>(m_bottom.colour));
        return;
    }
    ReadGroupListChecks(m_nodes, *m_checkList);
    m_top = {m_topLine->m_style, m_topLine->m_width, static_cast<int>(m_topColour->GetColour())};
    m_bottom = {m_bottomLine->m_style, m_bottomLine->m_width, static_cast<int>(m_bottomColour->GetColour())};
}

void CGroupsDlg::StoreSettings(CGroupStyle& style) const
{
    style.SetValue(CGroupStyle::Show, m_noGroups ? 0 : 1);
    style.SetValue(CGroupStyle::HideEmpty, m_hideEmpty ? 1 : 0);
    style.SetValue(CGroupStyle::Obscure, m_obscure ? 1 : 0);
    style.SetValue(CGroupStyle::GroupBy, m_mode);
    style.SetValue(CGroupStyle::Milestones, m_milestones ? 1 : 0);
    for (int level = 0; level < CGroupStyle::kLevelCount; ++level) {
        const auto at = static_cast<std::size_t>(level);
        style.SetValue(CGroupStyle::Field0 + level, m_fields[at]);
        style.SetValue(CGroupStyle::Order0 + level, m_orders[at]);
        style.SetNullName(level, m_labels[at]);
    }
    for (int level = 0; level < kLevels; ++level) {
        CCellStyle cell = m_levels[static_cast<std::size_t>(level)];
        cell.SetEdge(LtSide::Top, m_top.style, m_top.width, m_top.colour);
        cell.SetEdge(LtSide::Bottom, m_bottom.style, m_bottom.width, m_bottom.colour);
        style.Cell(level) = cell;
    }
}

// --- Heading levels ---

void CGroupsDlg::ApplyToLevel(int entry)
{
    if (entry <= 0) {
        m_firstLevel = 0;
        m_lastLevel = kLevels - 1;
    } else {
        m_firstLevel = m_lastLevel = std::min(entry - 1, kLevels - 1);
    }
    ShowHeading();
}

SGroupHeading CGroupsDlg::LoadHeading() const
{
    SGroupHeading heading;
    for (int level = m_firstLevel; level <= m_lastLevel; ++level) {
        const CCellStyle& cell = m_levels[static_cast<std::size_t>(level)];
        const CTextFont& font = cell.Font();
        const auto colour = static_cast<ColorRef>(cell.Value(CCellStyle::Color));
        const ColorRef fill = FillToShown(StoredFill(cell));
        if (level == m_firstLevel) {
            heading.face = font.GetFaceName();
            heading.size = FontSizeText(font.GetSize());
            heading.bold = font.IsBold() ? 1 : 0;
            heading.italic = font.IsItalic() ? 1 : 0;
            heading.underline = font.IsUnderline() ? 1 : 0;
            heading.textColour = colour;
            heading.fill = fill;
            continue;
        }
        MergeMixedText(heading.face, font.GetFaceName());
        MergeMixedText(heading.size, FontSizeText(font.GetSize()));
        MergeMixedCheck(heading.bold, font.IsBold() ? 1 : 0);
        MergeMixedCheck(heading.italic, font.IsItalic() ? 1 : 0);
        MergeMixedCheck(heading.underline, font.IsUnderline() ? 1 : 0);
        MergeMixedColor(heading.textColour, colour);
        MergeMixedColor(heading.fill, fill);
    }
    return heading;
}

void CGroupsDlg::StoreHeading(const SGroupHeading& heading)
{
    for (int level = m_firstLevel; level <= m_lastLevel; ++level) {
        CCellStyle& cell = m_levels[static_cast<std::size_t>(level)];
        CTextFont& font = cell.Font();
        QString face = font.GetFaceName();
        if (StoreMixedText(heading.face, face))
            font.SetFaceName(face);
        int size = font.GetSize();
        if (StoreMixedFontSize(heading.size, size))
            font.SetSize(size);
        int bits = font.GetStyle();
        StoreMixedBit(heading.bold, bits, kBoldBit);
        StoreMixedBit(heading.italic, bits, kItalicBit);
        StoreMixedBit(heading.underline, bits, kUnderlineBit);
        font.SetStyle(bits);
        auto colour = static_cast<ColorRef>(cell.Value(CCellStyle::Color));
        if (StoreMixedColor(heading.textColour, colour))
            cell.SetValue(CCellStyle::Color, static_cast<int>(colour));
        ColorRef fill = StoredFill(cell);
        if (StoreMixedFill(heading.fill, fill))
            cell.SetValue(CCellStyle::BkColor, static_cast<int>(fill));
    }
}

std::array<int, 4> CGroupsDlg::LevelMargins() const
{
    std::array<int, 4> margins{};
    for (std::size_t at = 0; at < margins.size(); ++at) {
        const int pad = CCellStyle::PadOf(kMarginSides[at]);
        int& margin = margins[at];
        margin = m_levels[static_cast<std::size_t>(m_firstLevel)].Value(pad);
        for (int level = m_firstLevel + 1; level <= m_lastLevel; ++level)
            if (m_levels[static_cast<std::size_t>(level)].Value(pad) != margin)
                margin = -1;
    }
    return margins;
}

void CGroupsDlg::SetLevelMargins(const std::array<int, 4>& margins)
{
    for (int level = m_firstLevel; level <= m_lastLevel; ++level)
        for (std::size_t at = 0; at < margins.size(); ++at)
            if (margins[at] >= 0)
                m_levels[static_cast<std::size_t>(level)].SetValue(CCellStyle::PadOf(kMarginSides[at]),
                                                                   margins[at]);
}

QCheckBox* CGroupsDlg::BoldBox() const
{
    return m_bold;
}

QCheckBox* CGroupsDlg::ItalicBox() const
{
    return m_italic;
}

QCheckBox* CGroupsDlg::UnderlineBox() const
{
    return m_underline;
}

void CGroupsDlg::ShowHeading()
{
    m_showing = true;
    const SGroupHeading heading = LoadHeading();
    m_face->SetFontName(heading.face);
    m_size->SetSizeText(heading.size);
    ShowMixedCheck(*m_bold, heading.bold);
    ShowMixedCheck(*m_italic, heading.italic);
    ShowMixedCheck(*m_underline, heading.underline);
    m_textPicker->SetColour(heading.textColour);
    m_fillPicker->SetColour(heading.fill);
    m_showing = false;
}

void CGroupsDlg::HeadingChanged()
{
    if (m_showing)
        return;
    SGroupHeading heading;
    heading.face = m_face->FontName();
    heading.size = m_size->SizeText();
    heading.bold = MixedCheckValue(*m_bold);
    heading.italic = MixedCheckValue(*m_italic);
    heading.underline = MixedCheckValue(*m_underline);
    heading.textColour = m_textPicker->GetColour();
    heading.fill = m_fillPicker->GetColour();
    StoreHeading(heading);
}

void CGroupsDlg::OnMargins()
{
    const std::array<int, 4> shown = LevelMargins();
    SCellMargins margins{shown[0], shown[1], shown[2], shown[3]};
    if (PromptCellMargins(margins, this))
        SetLevelMargins({margins.left, margins.right, margins.top, margins.bottom});
}

// --- The group list ---

const CNetworkGroupNode* CGroupsDlg::NodeAt(int line) const
{
    return static_cast<const CNetworkGroupNode*>(m_checkList->GetItemDataPtr(line));
}

std::vector<const CNetworkGroupNode*> CGroupsDlg::Exclusions() const
{
    const CProjectGroupValues values(m_project);
    SGroupFields grouping;
    grouping.fields = m_fields;
    grouping.orders = m_orders;
    return CollectEmptyGroupNodes(m_project, values, m_nodes, m_mode == CGroupStyle::ByFields, m_milestones,
                                  grouping);
}

void CGroupsDlg::RebuildGroups(bool discardNodes)
{
    if (discardNodes)
        FreeGroupNodeList(m_nodes);
    const CProjectGroupValues values(m_project);
    SGroupFields grouping;
    grouping.fields = m_fields;
    grouping.orders = m_orders;
    if (m_mode == CGroupStyle::ByFields)
        BuildFieldGroupNodes(m_project, values, m_nodes, m_milestones, grouping);
    else
        BuildOutlineGroupNodes(m_project, m_nodes, m_milestones, m_projectSummary);
    FillGroupList();
    m_groupList->setCurrentRow(-1);
    UpdateMoveButtons();
    UpdateDescription();
}

void CGroupsDlg::FillGroupList()
{
    const std::vector<const CNetworkGroupNode*> excluded = Exclusions();
    FillGroupListBox(m_nodes, excluded, *m_checkList, m_mode == CGroupStyle::ByFields, m_labels);
}

void CGroupsDlg::UpdateMoveButtons()
{
    const CNetworkGroupNode* node = NodeAt(m_groupList->currentRow());
    bool up = false, down = false;
    if (m_mode == CGroupStyle::ByFields && node != nullptr) {
        const auto it =
            std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto& n) { return n.get() == node; });
        if (it != m_nodes.end()) {
            const int position = static_cast<int>(it - m_nodes.begin());
            const std::vector<const CNetworkGroupNode*> excluded = Exclusions();
            up = HasPrevSiblingGroup(m_nodes, position, excluded);
            down = HasNextSiblingGroup(m_nodes, position, excluded);
        }
    }
    m_moveUp->setEnabled(up);
    m_moveDown->setEnabled(down);
}

void CGroupsDlg::UpdateDescription()
{
    if (m_mode != CGroupStyle::ByFields) {
        m_description->setText(QStringLiteral(" Outline levels"));
        return;
    }
    QString text = QStringLiteral(" ") + GetFieldTitle(&m_project.FieldTitles(), m_fields[0]);
    for (std::size_t level = 1; level < m_fields.size(); ++level)
        if (m_fields[level] != kNoGroupField)
            text += QStringLiteral(", ") + GetFieldTitle(&m_project.FieldTitles(), m_fields[level]);
    m_description->setText(text);
}

void CGroupsDlg::MoveSelected(bool up)
{
    if (m_mode != CGroupStyle::ByFields)
        return;
    const CNetworkGroupNode* node = NodeAt(m_groupList->currentRow());
    if (node == nullptr)
        return;
    ReadGroupListChecks(m_nodes, *m_checkList);
    const auto it =
        std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto& n) { return n.get() == node; });
    if (it == m_nodes.end())
        return;
    const int position = static_cast<int>(it - m_nodes.begin());
    const std::vector<const CNetworkGroupNode*> excluded = Exclusions();
    const bool moved =
        up ? MoveGroupUp(m_nodes, position, excluded) : MoveGroupDown(m_nodes, position, excluded);
    if (!moved)
        return;
    FillGroupList();
    for (int line = 0; line < m_groupList->count(); ++line)
        if (NodeAt(line) == node)
            m_groupList->setCurrentRow(line);
    UpdateMoveButtons();
}

void CGroupsDlg::OnMoveUp()
{
    MoveSelected(true);
}

void CGroupsDlg::OnMoveDown()
{
    MoveSelected(false);
}

void CGroupsDlg::OnMilestones()
{
    m_milestones = m_milestonesBox->isChecked();
    ReadGroupListChecks(m_nodes, *m_checkList);
    RebuildGroups(false);
}

void CGroupsDlg::OnChange()
{
    CGroupByDialog dialog(m_project, this);
    dialog.m_mode = m_mode;
    dialog.m_fields = m_fields;
    dialog.m_orders = m_orders;
    dialog.m_labels = m_labels;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return;
    const bool modeChanged = dialog.m_mode != m_mode;
    if (!modeChanged && m_mode == CGroupStyle::ByOutline)
        ReadGroupListChecks(m_nodes, *m_checkList);
    m_mode = dialog.m_mode;
    m_fields = dialog.m_fields;
    m_orders = dialog.m_orders;
    m_labels = dialog.m_labels;
    RebuildGroups(modeChanged || m_mode == CGroupStyle::ByFields);
}
