/*
 * Lets the user edit the grid of cells that makes up a box, with a live preview. A selection in
 * the preview goes to SelectRange, which loads the cells' values into m_values and shows them. A
 * change in a control takes the way back: m_values is brought up to date, an apply function writes
 * what is not mixed into the selected origin cells of m_grid, and RebuildPreview or PushGrid hands
 * the grid to the preview. Commands that insert, delete or merge cells can shift the cell indexes,
 * so they select again afterwards.
 */
#include "dialogs/boxlayout/BoxLayoutDialog.h"

#include "dialogs/base/DialogHelpers.h"
#include "dialogs/boxlayout/CellEdgesDialog.h"
#include "dialogs/boxlayout/MarginsDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/controls/StepEdit.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledHook.h"
#include "styles/BorderStyle.h"
#include "styles/FieldSet.h"
#include "styles/FontSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

using V = SBoxCellValues;

const QStringList kBoxFontSizes = {QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("9"),
                                   QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                   QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                   QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                                   QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
                                   QStringLiteral("48"), QStringLiteral("72")};

struct SCellCommandText
{
    const char* button;
    const char* menu;
};
// Indexed by ECellCommand, so the entries must stay in that enum's order. Both deletions share one
// button text, as each button sits in its Rows or Columns group, while the menu has to name them.
constexpr SCellCommandText kCellCommandTexts[] = {
    {"Insert Above", "Insert Row Above"},
    {"Insert Below", "Insert Row Below"},
    {"Insert Left", "Insert Column Left"},
    {"Insert Right", "Insert Column Right"},
    {"Delete", "Delete Row"},
    {"Delete", "Delete Column"},
};

// A three-state check shows a mixed value until the user's first click;
// from then on it is an ordinary check box.
CMixedCheck* MakeMixedCheck(const QString& text, QWidget* parent)
{
    return new CMixedCheck(text, parent);
}

void ShowIndex(QComboBox& combo, int index)
{
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}

// The leading whole number of a text; none when it does not begin with one.
std::optional<int> LeadingInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only the digits at the start count: "25 chars" gives 25, and "-5" gives none because the
    // sign is no digit.
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    if (end == 0)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.first(end).toLongLong(&ok);
    // A run of digits too long for 64 bits counts as the largest int, as does a number such as
    // 3000000000 through the min below.
    if (!ok)
        return INT_MAX;
    return static_cast<int>(std::min<qlonglong>(value, INT_MAX));
}

CInstalledHook<CBoxLayoutDlg::MenuRunner> installedCellMenuRunner;

} // namespace

CBoxLayoutDlg::CBoxLayoutDlg(QWidget* parent) : CDataDialog(parent)
{
    BuildControls();
}

CBoxLayoutDlg::~CBoxLayoutDlg() = default;

// The lists stay empty here and are filled by OnInitDialog, since the constructor is not given the
// project whose field titles they show.
void CBoxLayoutDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("Box Layout"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* cellGroup = new QGroupBox(QStringLiteral("Cell"), this);
    auto* form = new QGridLayout(cellGroup);
    top->addWidget(cellGroup, 1);
    m_fieldCombo = new QComboBox(this);
    m_formatCombo = new QComboBox(this);
    m_fontCombo = new CFontNameCombo(this);
    m_sizeCombo = new CFontSizeCombo(this);
    m_alignCombo = new QComboBox(this);
    m_verticalCombo = new QComboBox(this);
    m_rotateCombo = new QComboBox(this);
    m_bold = MakeMixedCheck(QStringLiteral("&Bold"), this);
    m_italic = MakeMixedCheck(QStringLiteral("&Italic"), this);
    m_underline = MakeMixedCheck(QStringLiteral("&Underline"), this);
    m_labelEdit = new QLineEdit(this);
    m_after = MakeMixedCheck(QStringLiteral("After"), this);
    m_wrap = MakeMixedCheck(QStringLiteral("Wrap after"), this);
    m_wrapSpin = new CStepEdit(this);
    m_wrapSpin->setMinimumWidth(90);
    // Qt's up arrow steps by +1 where the count's spin sends a delta of -1.
    m_wrapSpin->SetStepper([this](CTextWindow&, int steps) { StepWrapCount(-steps); });
    m_wrapEdit = LineEditOf(*m_wrapSpin);
    int row = 0;
    const auto addRow = [&](const QString& label, QWidget* widget, QWidget* extra = nullptr) {
        form->addWidget(new QLabel(label, cellGroup), row, 0);
        form->addWidget(widget, row, 1);
        if (extra != nullptr)
            form->addWidget(extra, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Field:"), m_fieldCombo);
    addRow(QStringLiteral("Format:"), m_formatCombo);
    addRow(QStringLiteral("Font:"), m_fontCombo, m_bold);
    addRow(QStringLiteral("Size:"), m_sizeCombo, m_italic);
    addRow(QStringLiteral("Align:"), m_alignCombo, m_underline);
    addRow(QStringLiteral("Vertical:"), m_verticalCombo);
    addRow(QStringLiteral("Rotate:"), m_rotateCombo);
    addRow(QStringLiteral("Label:"), m_labelEdit, m_after);
    auto* wrapRow = new QHBoxLayout;
    wrapRow->addWidget(m_wrap);
    wrapRow->addWidget(m_wrapSpin);
    wrapRow->addWidget(new QLabel(QStringLiteral("characters"), cellGroup));
    wrapRow->addStretch();
    form->addLayout(wrapRow, row++, 0, 1, 3);
    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel(QStringLiteral("Text:"), cellGroup));
    colours->addWidget(AddColourPicker(TextColour, QStringLiteral("Same As Box Border")));
    colours->addWidget(new QLabel(QStringLiteral("Fill:"), cellGroup));
    colours->addWidget(AddColourPicker(FillColour, QStringLiteral("None")));
    colours->addStretch();
    form->addLayout(colours, row++, 0, 1, 3);
    m_extraRow = new QHBoxLayout;
    form->addLayout(m_extraRow, row++, 0, 1, 3);

    auto* side = new QVBoxLayout;
    top->addLayout(side);
    m_marginsButton = new QPushButton(QStringLiteral("Margins..."), this);
    m_gridlinesButton = new QPushButton(QStringLiteral("Gridlines..."), this);
    m_interior = new QCheckBox(QStringLiteral("Box Interior"), this);
    m_merge = new QCheckBox(QStringLiteral("Merge cells"), this);
    side->addWidget(m_marginsButton);
    side->addWidget(m_gridlinesButton);
    side->addWidget(m_interior);
    side->addWidget(m_merge);
    m_minimizeHeight = MakeMixedCheck(QStringLiteral("Minimize Height"), this);
    m_minimizeWidth = MakeMixedCheck(QStringLiteral("Minimize Width"), this);
    const auto addGroup = [&](const QString& title, ECellCommand first, QCheckBox* minimize) {
        auto* group = new QGroupBox(title, this);
        auto* box = new QVBoxLayout(group);
        // Each group takes two consecutive insert commands starting at first, so InsertBelow must
        // follow InsertAbove and InsertRight must follow InsertLeft in ECellCommand.
        for (int command = first; command < first + 2; ++command) {
            m_commandButtons[command] =
                new QPushButton(QString::fromLatin1(kCellCommandTexts[command].button), group);
            box->addWidget(m_commandButtons[command]);
        }
        const auto deleteCommand = first == InsertAbove ? DeleteRows : DeleteColumns;
        m_commandButtons[deleteCommand] =
            new QPushButton(QString::fromLatin1(kCellCommandTexts[deleteCommand].button), group);
        box->addWidget(m_commandButtons[deleteCommand]);
        box->addWidget(minimize);
        side->addWidget(group);
    };
    addGroup(QStringLiteral("Rows"), InsertAbove, m_minimizeHeight);
    addGroup(QStringLiteral("Columns"), InsertLeft, m_minimizeWidth);
    side->addStretch();

    layout->addWidget(new QLabel(
        QStringLiteral("Click on the box to select a cell. Drag to select additional cells."), this));
    m_preview.Create(this);
    m_preview.Window()->setMinimumSize(360, 160);
    m_preview.Window()->show();
    layout->addWidget(m_preview.Window(), 1);
    AddCommandButtons(*this, *layout);

    // The user's changes; loading the controls sets them without these.
    connect(m_fieldCombo, &QComboBox::activated, this, [this] {
        ReadControls();
        // A refill means that the new field has another kind or value list, so the old format
        // index no longer fits and the first format is taken. Going from one field to another of
        // the same kind, such as Start to Finish, keeps the chosen format.
        if (FillFormats(m_values.field, false))
            m_values.format = 0;
        ApplyFieldValues();
    });
    connect(m_formatCombo, &QComboBox::activated, this, [this] {
        ReadControls();
        ApplyFieldValues();
    });
    for (QComboBox* combo : std::initializer_list<QComboBox*>{m_fontCombo, m_sizeCombo, m_alignCombo,
                                                              m_verticalCombo, m_rotateCombo})
        connect(combo, &QComboBox::activated, this, [this] {
            ReadControls();
            ApplyStyleValues();
        });
    for (CMixedCheck* check : {m_bold, m_italic, m_underline, m_wrap})
        connect(check, &QCheckBox::clicked, this, [this] {
            ReadControls();
            ApplyStyleValues();
        });
    connect(m_after, &QCheckBox::clicked, this, [this] {
        ReadControls();
        ApplyFieldValues();
    });
    connect(m_wrapEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnWrapTextEdited(text); });
    connect(m_labelEdit, &QLineEdit::textEdited, this, [this](const QString& text) { OnLabelEdited(text); });
    connect(m_merge, &QCheckBox::clicked, this, [this] { OnMergeClicked(); });
    connect(m_minimizeHeight, &QCheckBox::clicked, this, [this] { OnMinimizeClicked(true); });
    connect(m_minimizeWidth, &QCheckBox::clicked, this, [this] { OnMinimizeClicked(false); });
    connect(m_interior, &QCheckBox::clicked, this, [this] { OnInteriorClicked(); });
    for (int command = 0; command < CommandCount; ++command)
        connect(m_commandButtons[command], &QPushButton::clicked, this,
                [this, command] { DoCellCommand(static_cast<ECellCommand>(command)); });
    connect(m_gridlinesButton, &QPushButton::clicked, this, [this] { EditCellEdges(); });
    connect(m_marginsButton, &QPushButton::clicked, this, [this] {
        // The array runs left, right, top, bottom, as kPads in EditMargins does; a different order
        // here would swap sides.
        EditMargins([this](std::array<int, 4>& margins) {
            SCellMargins asked{margins[0], margins[1], margins[2], margins[3]};
            if (!PromptCellMargins(asked, this))
                return false;
            margins = {asked.left, asked.right, asked.top, asked.bottom};
            return true;
        });
    });
    m_preview.SetSelectionListener([this] { SelectRange(m_preview.m_anchor, m_preview.m_active); });
    m_preview.SetContextListener([this](int cell, QPoint global) { OnCellRightClick(cell, global); });
}

CColorPicker* CBoxLayoutDlg::AddColourPicker(EColour which, const QString& defaultText)
{
    // The cell's text colour shows "Box", its fill "None", over the colour.
    const QString caption = which == TextColour   ? QStringLiteral("Box")
                            : which == FillColour ? QStringLiteral("None")
                                                  : QString();
    auto* picker = MakeDialogColorPicker(this, defaultText, caption);
    m_colours[which] = picker;
    connect(picker, &CPickerButton::PickerSelect, this,
            [this, which](qint64 colour) { OnColourChosen(which, static_cast<int>(colour)); });
    return picker;
}

void CBoxLayoutDlg::FillFixedLists()
{
    m_rotateCombo->addItems({QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("270°")});
    m_alignCombo->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    m_verticalCombo->addItems({QStringLiteral("Top"), QStringLiteral("Center"), QStringLiteral("Bottom")});
}

void CBoxLayoutDlg::FillFieldCombo()
{
    std::vector<SFieldChoice> choices;
    ::FillFieldCombo(choices, m_fieldList, m_project != nullptr ? &m_project->FieldTitles() : nullptr);
    m_fieldCombo->clear();
    for (const SFieldChoice& choice : choices)
        m_fieldCombo->addItem(choice.title, choice.field);
}

// Fills the format list for a field and reports whether it did; a negative field empties and
// disables the list. The formats depend on the field's kind and, for list fields, on its slot, so
// m_formatKind and m_formatSlot remember what the list holds now and spare a refill that would
// lose the selection. With force the list is refilled even when both match.
bool CBoxLayoutDlg::FillFormats(int field, bool force)
{
    const int kind = field < 0 ? -1 : FieldEntryOf(field).kind;
    const int slot = kind == FieldKind::List ? FieldEntryOf(field).slot : -1;
    if (!force && kind == m_formatKind && slot == m_formatSlot)
        return false;
    m_formatKind = kind;
    m_formatSlot = slot;
    QStringList choices;
    if (kind >= 0) {
        if (m_project != nullptr) {
            m_project->GetFieldChoices(kind, FieldEntryOf(field).slot, choices);
        } else {
            const CProjectData blank;
            blank.GetFieldChoices(kind, FieldEntryOf(field).slot, choices);
        }
    }
    m_formatCombo->clear();
    m_formatCombo->addItems(choices);
    m_formatCombo->setEnabled(kind >= 0 && !choices.isEmpty());
    return true;
}

void CBoxLayoutDlg::OnInitDialog()
{
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    m_loading = true;
    FillFixedLists();
    FillFieldCombo();
    m_loading = false;

    const LtColor background = static_cast<LtColor>(m_background);
    m_preview.SetChartAttr(background);
    const int spacing = m_preview.GetUnits() / 10;
    m_preview.SetChartSpacing(spacing, spacing);
    m_preview.SetGridCount(1);
    m_preview.m_item = m_preview.InsertItem(LTIF::TEXT, QString(), 0);
    CBorderStyle border;
    border.ApplyToItem(m_preview.m_item, m_preview);
    m_preview.SetMultiSelect(true);
    // The item must exist by now, as RebuildPreview returns at once while m_item is 0. The field
    // list must be filled too, so that SelectRange can show the cell's field in it.
    RebuildPreview();
    const int cell = InitialCell();
    SelectRange(cell, cell);
    m_preview.SetSelection(cell);
}

// Starts on the cell showing the project title when rangeMode is 2 and on the one showing the name
// otherwise. When no cell shows that field, the negative result is raised to 0, the first cell.
int CBoxLayoutDlg::InitialCell() const
{
    const int cell =
        m_grid.FindCellByField(m_fieldList.rangeMode == 2 ? FieldId::ProjectTitle : FieldId::Name);
    return std::max(cell, 0);
}

QString CBoxLayoutDlg::BoxText(const CFieldSet& fields) const
{
    QStringList texts;
    const CProjectData* project = m_project;
    // A task grid previews the first task (the project's summary when
    // there is none); a project grid the project itself.
    const int task = project != nullptr && m_fieldList.rangeMode != 2 && project->GetTaskCount() > 1 ? 1 : 0;
    // The texts follow the order of the field set and are joined by tabs. A project without tasks
    // has no row to format, so field names stand in for the values, as they do without a project.
    for (int i = 0; i < fields.GetSize(); ++i) {
        const int field = fields.GetFieldNumber(i);
        if (project != nullptr && project->GetTaskCount() > 0)
            texts.append(project->FormatTaskFieldAt(task, field, fields.GetFieldFormat(i)));
        else
            texts.append(QString::fromLatin1(FieldEntryOf(field).name));
    }
    return texts.join(QLatin1Char('\t'));
}

// Sends the whole grid to the preview, item text included, which a change of field or format
// needs. ResolveCellFields gathers the fields that BoxText writes out, and the fonts go to the
// chart before the grid goes to the item. PushGrid does the same without the text, for changes
// that leave the fields alone.
void CBoxLayoutDlg::RebuildPreview()
{
    if (m_preview.m_item == 0)
        return;
    CFieldSet fields;
    m_grid.ResolveCellFields(fields, false);
    CFontSet fonts;
    m_grid.ResolveFonts(fonts);
    fonts.ApplyToChart(m_preview);
    m_grid.ApplyToItem(0, m_preview);
    m_preview.SetItemText(m_preview.m_item, BoxText(fields));
    RefreshPreview();
}

void CBoxLayoutDlg::RefreshPreview()
{
    m_preview.Recalculate(LTRC::POSITIONS | LTRC::SIZES);
    // The box fills the preview, but a small box is not blown up past
    // twice its size.
    constexpr int kMaxPreviewZoom = 200;
    m_preview.SetZoom(LTZM::FITCHART, 100);
    // Fitting picks the zoom itself and GetZoom reads it back: a box fitted at 350 is set to a
    // fixed 200, while one fitted at 80 stays as it is.
    if (m_preview.GetZoom() > kMaxPreviewZoom)
        m_preview.SetZoom(LTZM::FIXED, kMaxPreviewZoom);
    m_preview.Window()->viewport()->update();
}

void CBoxLayoutDlg::PushGrid()
{
    CFontSet fonts;
    m_grid.ResolveFonts(fonts);
    fonts.ApplyToChart(m_preview);
    m_grid.ApplyToItem(0, m_preview);
    RefreshPreview();
}

GridRect CBoxLayoutDlg::SelectedRect() const
{
    return m_grid.GetRangeRect(m_first, m_last);
}

// Lists the cells of the selection that hold values: of merged cells only the origin counts, so
// the covered ones are neither compared nor written. The order is by row, then by column, so
// front() is the first origin of the topmost row that has one. The list can be empty, which
// callers must allow for before they use front().
std::vector<int> CBoxLayoutDlg::SelectedOrigins() const
{
    std::vector<int> origins;
    const GridRect rect = SelectedRect();
    for (int row = rect.top; row <= rect.bottom; ++row)
        for (int column = rect.left; column <= rect.right; ++column) {
            const int index = m_grid.CellIndex(row, column);
            if (m_grid.Spans().IsOrigin(index))
                origins.push_back(index);
        }
    return origins;
}

void CBoxLayoutDlg::LoadCellValues(int cell)
{
    if (const CCellStyle* style = m_grid.GetCell(cell))
        ::LoadCellValues(*style, m_values);
}

void CBoxLayoutDlg::MergeCellValues(int cell)
{
    if (const CCellStyle* style = m_grid.GetCell(cell))
        ::MergeCellValues(*style, m_values);
}

void CBoxLayoutDlg::StoreFieldValues(int cell)
{
    if (CCellStyle* style = m_grid.GetCell(cell))
        StoreCellFieldValues(m_values, *style);
}

// Makes a range the selection and brings the controls in line with it. The preview's listener
// calls it, and so do the commands once rows, columns or merges have changed the cell indexes.
// Indexes outside the grid are clamped: with 6 cells, a last of 9 becomes 5. An empty grid leaves
// everything as it was.
void CBoxLayoutDlg::SelectRange(int first, int last)
{
    if (m_grid.GetCellCount() == 0)
        return;
    const int count = m_grid.GetCellCount();
    m_first = std::clamp(first, 0, count - 1);
    m_last = std::clamp(last, 0, count - 1);
    const std::vector<int> origins = SelectedOrigins();
    // A single cell is loaded by its index; for a range the first origin gives the values and the
    // remaining ones are merged in.
    if (m_first == m_last || origins.empty()) {
        LoadCellValues(m_first);
    } else {
        LoadCellValues(origins.front());
        for (std::size_t i = 1; i < origins.size(); ++i)
            MergeCellValues(origins[i]);
    }
    const GridRect rect = SelectedRect();
    const int firstRow = rect.top, firstColumn = rect.left;
    // Minimizing is the opposite of stretching, hence the swapped 0 and 1. The first selected row
    // and column decide what is shown.
    m_values.minimizeHeight = m_grid.IsRowStretch(firstRow) ? 0 : 1;
    m_values.minimizeWidth = m_grid.IsColumnStretch(firstColumn) ? 0 : 1;
    // The fields' kind decides the formats offered: cells showing different
    // fields of one kind (Start and Finish) share its formats; cells of
    // different kinds offer none. A value list always refills, since two
    // list fields may have different lists.
    const std::vector<int> cells = origins.empty() ? std::vector<int>{m_first} : origins;
    // shared ends as a field that stands for the kind of the selected cells, or as -1 when kinds
    // or value lists differ. It need not be the field of each cell.
    int shared = m_grid.GetCell(cells.front())->Value(CCellStyle::Field);
    for (const int cell : cells) {
        const FieldEntry& entry = FieldEntryOf(m_grid.GetCell(cell)->Value(CCellStyle::Field));
        const FieldEntry& first = FieldEntryOf(shared);
        if (entry.kind != first.kind || (entry.kind == FieldKind::List && entry.slot != first.slot)) {
            shared = -1;
            break;
        }
    }
    const int kind = shared < 0 ? -1 : FieldEntryOf(shared).kind;
    // This has to come before ShowValues, which selects the format by index and shows none for an
    // index beyond the list's count.
    FillFormats(shared, kind == FieldKind::List);
    m_commandButtons[DeleteRows]->setEnabled(IsCommandEnabled(DeleteRows));
    m_commandButtons[DeleteColumns]->setEnabled(IsCommandEnabled(DeleteColumns));
    ShowValues();
}

void CBoxLayoutDlg::ShowValues()
{
    m_loading = true;
    // The entries carry the field number as data, so the field is looked up by number and not by
    // its position in the list.
    const int fieldIndex = m_fieldCombo->findData(m_values.field);
    m_fieldCombo->setCurrentIndex(m_values.field >= 0 ? fieldIndex : -1);
    ShowIndex(*m_formatCombo, m_values.format);
    m_fontCombo->SetFontName(m_values.fontName);
    m_sizeCombo->SetSizeText(m_values.size);
    ShowIndex(*m_alignCombo, m_values.align);
    ShowIndex(*m_verticalCombo, m_values.vertical);
    ShowIndex(*m_rotateCombo, m_values.rotate);
    ShowMixedCheck(*m_bold, m_values.bold);
    ShowMixedCheck(*m_italic, m_values.italic);
    ShowMixedCheck(*m_underline, m_values.underline);
    ShowMixedCheck(*m_wrap, m_values.wrap);
    m_wrapEdit->setText(m_values.wrapChars >= 0 ? QString::number(m_values.wrapChars) : QString());
    m_labelEdit->setText(m_values.label);
    ShowMixedCheck(*m_after, m_values.labelAfter);
    ShowMixedCheck(*m_minimizeHeight, m_values.minimizeHeight);
    ShowMixedCheck(*m_minimizeWidth, m_values.minimizeWidth);
    // The cell layout shows a mixed colour as -1.
    m_colours[TextColour]->SetColour(static_cast<ColorRef>(m_values.textColor));
    m_colours[FillColour]->SetColour(static_cast<ColorRef>(m_values.fill));
    if (m_colours[ProgressColour] != nullptr)
        m_colours[ProgressColour]->SetColour(static_cast<ColorRef>(m_values.progress));
    // The box is checked only for a merged cell selected on its own. A range of several cells
    // shows it unchecked, so that a click merges the range.
    m_merge->setChecked(m_first == m_last && m_grid.Spans().IsMergedOrigin(m_first));
    const GridRect rect = SelectedRect();
    m_interior->setChecked(rect == m_grid.GetFramedRange());
    m_loading = false;
}

// A combo box without a selection has the index -1, which equals kMixed, so lists that showed a
// mixed value read back as mixed and are skipped when applying. Colours, progress and the minimize
// values are not read here; their own handlers set them.
void CBoxLayoutDlg::ReadControls()
{
    m_values.field = m_fieldCombo->currentIndex() >= 0 ? m_fieldCombo->currentData().toInt() : V::kMixed;
    m_values.format = m_formatCombo->currentIndex();
    m_values.fontName = m_fontCombo->FontName();
    m_values.size = m_sizeCombo->SizeText();
    m_values.align = m_alignCombo->currentIndex();
    m_values.vertical = m_verticalCombo->currentIndex();
    m_values.rotate = m_rotateCombo->currentIndex();
    m_values.bold = MixedCheckValue(*m_bold);
    m_values.italic = MixedCheckValue(*m_italic);
    m_values.underline = MixedCheckValue(*m_underline);
    m_values.wrap = MixedCheckValue(*m_wrap);
    m_values.labelAfter = MixedCheckValue(*m_after);
    m_values.label = m_labelEdit->text();
    // A count that is no number is ignored until it is one.
    if (const std::optional<int> count = LeadingInteger(m_wrapEdit->text()))
        m_values.wrapChars = *count;
}

// Writes the whole set of style values and not just the changed one, so m_values must be up to
// date before the call. Cells keep their differences because those values are mixed and
// ApplyCellStyleValues skips them.
void CBoxLayoutDlg::ApplyStyleValues()
{
    for (const int cell : SelectedOrigins())
        if (CCellStyle* style = m_grid.GetCell(cell))
            ApplyCellStyleValues(m_values, *style);
    RebuildPreview();
}

void CBoxLayoutDlg::ApplyFieldValues()
{
    for (const int cell : SelectedOrigins())
        StoreFieldValues(cell);
    RebuildPreview();
}

void CBoxLayoutDlg::OnColourChosen(EColour which, int colour)
{
    ReadControls();
    if (which == ProgressColour) {
        m_values.progress = colour;
        ApplyFieldValues();
        return;
    }
    (which == TextColour ? m_values.textColor : m_values.fill) = colour;
    ApplyStyleValues();
}

void CBoxLayoutDlg::OnWrapTextEdited(const QString& text)
{
    const std::optional<int> count = LeadingInteger(text);
    // Emptying the edit changes nothing: the cells keep their last count until a digit is typed.
    if (!count)
        return;
    if (m_wrap->checkState() != Qt::Checked) {
        // Typing a count switches wrapping on, so a mixed or clear check becomes an ordinary
        // checked one. setCheckState emits no clicked signal, so the values are set and applied
        // here and not by the check's handler.
        m_wrap->setTristate(false);
        m_wrap->setCheckState(Qt::Checked);
    }
    m_values.wrap = 1;
    m_values.wrapChars = *count;
    ApplyStyleValues();
}

void CBoxLayoutDlg::StepWrapCount(int delta)
{
    // A negative delta raises the count: at 20 the up arrow passes -1, and 20 - (-1) gives 21. A
    // text without a leading number counts as 0. The sum is taken in 64 bits, so a step past
    // INT_MAX is clamped and does not overflow.
    const qlonglong now = LeadingInteger(m_wrapEdit->text()).value_or(0);
    const qlonglong next = std::clamp<qlonglong>(now - delta, 0, INT_MAX);
    m_wrapEdit->setText(QString::number(next));
    // setText does not emit textEdited, so the edit's handler is called by hand.
    OnWrapTextEdited(m_wrapEdit->text());
}

void CBoxLayoutDlg::OnLabelEdited(const QString& text)
{
    ReadControls();
    // The text goes into the selected origins directly and not through m_values, so clearing the
    // edit really empties the labels; an empty label in m_values would read as mixed.
    for (const int cell : SelectedOrigins())
        if (CCellStyle* style = m_grid.GetCell(cell))
            style->SetLabel(text);
    RebuildPreview();
}

void CBoxLayoutDlg::OnMergeClicked()
{
    const GridRect rect = SelectedRect();
    if (m_merge->isChecked()) {
        // Merging leaves one cell, whose index MergeRange returns, and the selection shrinks to
        // it.
        const int merged = m_grid.MergeRange(m_first, m_last, true);
        m_first = m_last = merged;
    } else {
        m_grid.MergeRange(m_first, m_last, false);
        // The rectangle was taken before the split, so the new selection runs from its top left
        // corner to its bottom right one and covers the cells just released.
        m_first = m_grid.CellIndex(rect.top, rect.left);
        m_last = m_grid.CellIndex(rect.bottom, rect.right);
    }
    RebuildPreview();
    SelectRange(m_first, m_last);
    m_preview.SetSelectionRange(m_first, m_last);
}

void CBoxLayoutDlg::OnMinimizeClicked(bool height)
{
    const QCheckBox* check = height ? m_minimizeHeight : m_minimizeWidth;
    // A checked box turns stretching off, and the click applies to each selected row or column.
    const bool stretch = !check->isChecked();
    const GridRect rect = SelectedRect();
    if (height) {
        for (int row = rect.top; row <= rect.bottom; ++row)
            m_grid.SetRowStretch(row, stretch);
        m_values.minimizeHeight = stretch ? 0 : 1;
    } else {
        for (int column = rect.left; column <= rect.right; ++column)
            m_grid.SetColumnStretch(column, stretch);
        m_values.minimizeWidth = stretch ? 0 : 1;
    }
    PushGrid();
}

void CBoxLayoutDlg::OnInteriorClicked()
{
    // Unchecking makes the entire grid the interior again. The corner values are given as left,
    // top, right, bottom, so the column limit stands before the row limit.
    const GridRect whole{0, 0, m_grid.GetColumns() - 1, m_grid.GetRows() - 1};
    m_grid.SetFramedRange(m_interior->isChecked() ? SelectedRect() : whole);
    // The cell lines follow the new interior: none outside it or along its
    // outline, which the box's border draws.
    m_grid.ClearOuterEdges();
    PushGrid();
}

bool CBoxLayoutDlg::IsCommandEnabled(ECellCommand command) const
{
    const GridRect rect = SelectedRect();
    switch (command) {
    case DeleteRows:
        // At least one row must remain: in a grid of 3 rows, selecting 2 allows the deletion (2 <
        // 3) and selecting all 3 does not. Columns follow the same rule.
        return rect.bottom - rect.top + 1 < m_grid.GetRows();
    case DeleteColumns:
        return rect.right - rect.left + 1 < m_grid.GetColumns();
    default:
        return true;
    }
}

void CBoxLayoutDlg::DoCellCommand(ECellCommand command)
{
    if (!IsCommandEnabled(command) || m_grid.GetCellCount() == 0)
        return;
    // Indexes shift when rows or columns come or go, so the ends of the selection are remembered
    // by address and looked up again after the change. The pointers serve for comparison only; a
    // deleted cell must not be read through them.
    const CCellStyle* first = m_grid.GetCell(m_first);
    const CCellStyle* last = m_grid.GetCell(m_last);
    const GridRect rect = SelectedRect();
    switch (command) {
    case InsertAbove:
        m_grid.InsertRow(rect.top, true);
        break;
    case InsertBelow:
        m_grid.InsertRow(rect.bottom, false);
        break;
    case InsertLeft:
        m_grid.InsertColumn(rect.left, true);
        break;
    case InsertRight:
        m_grid.InsertColumn(rect.right, false);
        break;
    case DeleteRows:
        // Going from the bottom up keeps the numbers of the rows still to be deleted valid: rows 1
        // to 3 go in the order 3, 2, 1. Starting at 1 would move the others up and delete the
        // wrong rows.
        for (int row = rect.bottom; row >= rect.top; --row)
            m_grid.DeleteRow(row);
        break;
    case DeleteColumns:
        for (int column = rect.right; column >= rect.left; --column)
            m_grid.DeleteColumn(column);
        break;
    case CommandCount:
        break;
    }
    RebuildPreview();
    // The same cells stay selected where they still are.
    const int newFirst = m_grid.FindCellIndexByPtr(first);
    const int newLast = m_grid.FindCellIndexByPtr(last);
    // When the first cell is gone, the selection falls back to cell 0; when only the last one is
    // gone, the first is selected alone.
    if (newFirst >= 0)
        SelectRange(newFirst, newLast >= 0 ? newLast : newFirst);
    else
        SelectRange(0, 0);
    m_preview.SetSelectionRange(m_first, m_last);
}

std::unique_ptr<QMenu> CBoxLayoutDlg::CellMenu(int cell)
{
    if (cell < 0 || cell >= m_grid.GetCellCount())
        return nullptr;
    // A right click on a cell other than m_first selects that cell alone, so that the commands and
    // their enabled states refer to it. On m_first itself a larger selection is kept.
    if (cell != m_first) {
        SelectRange(cell, cell);
        m_preview.SetSelection(cell);
    }
    auto menu = std::make_unique<QMenu>(this);
    for (int command = 0; command < CommandCount; ++command) {
        QAction* action = menu->addAction(QString::fromLatin1(kCellCommandTexts[command].menu));
        action->setData(command);
        action->setEnabled(IsCommandEnabled(static_cast<ECellCommand>(command)));
    }
    return menu;
}

CBoxLayoutDlg::MenuRunner* CBoxLayoutDlg::SetMenuRunner(MenuRunner* runner)
{
    return installedCellMenuRunner.Install(runner);
}

void CBoxLayoutDlg::OnCellRightClick(int cell, QPoint global)
{
    std::unique_ptr<QMenu> menu = CellMenu(cell);
    if (!menu)
        return;
    const auto showMenu = [](QMenu& shown, QPoint at) { return shown.exec(at); };
    // QMenu::exec returns null when the menu is dismissed. The enabled test also covers a runner
    // set through SetMenuRunner, which might hand back an action that the menu shows as disabled.
    if (QAction* chosen = installedCellMenuRunner.Call(showMenu, *menu, global);
        chosen != nullptr && chosen->isEnabled())
        DoCellCommand(static_cast<ECellCommand>(chosen->data().toInt()));
}

void CBoxLayoutDlg::EditMargins(const MarginsAsk& ask)
{
    constexpr int kPads[] = {CCellStyle::PadLeft, CCellStyle::PadRight, CCellStyle::PadTop,
                             CCellStyle::PadBottom};
    const std::vector<int> cells = SelectedOrigins();
    if (cells.empty())
        return;
    std::array<int, 4> margins{};
    // Each side starts from the first cell's value and becomes -1 when another cell differs: left
    // margins of 2 and 5 give -1.
    for (std::size_t side = 0; side < margins.size(); ++side) {
        margins[side] = m_grid.GetCell(cells.front())->Value(kPads[side]);
        for (const int cell : cells)
            if (m_grid.GetCell(cell)->Value(kPads[side]) != margins[side])
                margins[side] = -1;
    }
    // The question is passed in as ask, which edits the array in place and returns false to leave
    // the cells unchanged.
    if (!ask(margins))
        return;
    // A side still at -1 was left mixed, so the cells keep their own values, 2 and 5 in the case
    // above.
    for (const int cell : cells)
        for (std::size_t side = 0; side < margins.size(); ++side)
            if (margins[side] != -1)
                m_grid.GetCell(cell)->SetValue(kPads[side], margins[side]);
    PushGrid();
}

void CBoxLayoutDlg::EditCellEdges()
{
    CCellEdgesDlg dialog(SelectedOrigins().size() > 1, this);
    dialog.m_edges.colour = static_cast<int>(kColorDefault);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return;
    // The range itself is passed and not the list of origins. Clear All and Set All ignore it and
    // work on the whole grid and the framed range.
    ApplyCellEdges(m_grid, m_first, m_last, dialog.m_answer, dialog.m_edges);
    PushGrid();
}
