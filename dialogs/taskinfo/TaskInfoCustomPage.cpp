/*
 * Edits the sheet's custom list in a grid and refuses to save while a value does not parse. The
 * entries live in m_sheet; the grid shows entry i in row i + 1, so both must gain and lose rows
 * together. Finished edits come in through OnGridNotify and reach FieldChosen or ValueEntered,
 * which write to the sheet first and then refresh the rows from it. The text colour of the value
 * column is state, not decoration: red marks an invalid value, and DoDataExchange looks for it
 * before it saves.
 */
#include "dialogs/taskinfo/TaskInfoCustomPage.h"

#include "dialogs/base/GridRowKeys.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "grid/GridCellCombo.h"
#include "model/fields/FieldChooser.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The message of a value of this field that is still red at OK.
int CustomInvalidMessage(int field)
{
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Flag:
        return StringId::InvalidFlagValue;
    case FieldKind::Date:
        return StringId::InvalidDateOrTime;
    case FieldKind::Duration:
    case FieldKind::Work:
        return StringId::InvalidDuration;
    case FieldKind::Cost:
        return StringId::InvalidCurrencyValue;
    case FieldKind::Number:
        return StringId::InvalidNumber;
    case FieldKind::Percent:
        return StringId::InvalidPercentage;
    case FieldKind::Links:
        return StringId::InvalidDependency;
    case FieldKind::Resource:
        // Names and initials share one field kind but have their own messages, so here the field
        // id decides.
        return field == FieldId::ResourceNames      ? StringId::InvalidResourceName
               : field == FieldId::ResourceInitials ? StringId::InvalidResourceInitials
                                                    : StringId::InvalidFieldValue;
    default:
        return StringId::InvalidFieldValue;
    }
}

// Decides the cell class of a row's value: a combo for these two kinds, a plain text cell for the
// others. OnBeginEdit fills options only where it finds a combo.
bool OffersChoices(int field)
{
    const int kind = GetFieldTable().GetFieldType(field);
    return kind == FieldKind::Flag || kind == FieldKind::List;
}

} // namespace

CTaskInfoCustomPage::CTaskInfoCustomPage()
    : CPropertyPage(QStringLiteral("Custom")), m_grid(new CGridCtrl(1, 2, 1, 0, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    const struct
    {
        int id;
        const char* text;
        void (CTaskInfoCustomPage::*action)();
    } kButtons[] = {
        {RemoveButton, "&Remove Field", &CTaskInfoCustomPage::RemoveField},
        {AddButton, "&Add Field", &CTaskInfoCustomPage::AddField},
        {InsertButton, "&Insert Field", &CTaskInfoCustomPage::InsertField},
    };
    for (const auto& entry : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.text), this);
        // An auto-default button in a dialog can be pressed by Enter, which here would add or
        // remove a row.
        button->setAutoDefault(false);
        Bind(entry.id, button);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, entry.action);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_grid->SetOwner(this, Grid);
    // The page sees the grid's events first, so that eventFilter can take the row keys.
    m_grid->installEventFilter(this);
}

CTaskInfoCustomPage::~CTaskInfoCustomPage()
{
    // The grid is a child widget and is destroyed only after this body, by the base class. It is
    // detached here so that it cannot call back into a page that is already partly gone.
    m_grid->removeEventFilter(this);
    m_grid->SetOwner(nullptr, Grid);
}

void CTaskInfoCustomPage::OnInitDialog()
{
    m_grid->SetEditable(true);
    m_grid->SetModeAndReset(false);
    m_grid->ResetSelectedRange();
    m_grid->GetDefaultCell(false, false)->SetBackClr(kBackground);
    m_grid->SetItemText(0, 0, QStringLiteral("Field"));
    m_grid->SetItemText(0, 1, QStringLiteral("Value"));
    LoadData();
    // The widths are measured from the cell texts, so this has to follow LoadData.
    AutoSizeColumns();
    m_grid->setFocus();
    // Row 0 is the header; with an empty list there is no value cell to focus.
    if (m_grid->GetRowCount() > 1)
        m_grid->SetFocusCell(1, 1);
}

void CTaskInfoCustomPage::DoDataExchange(CDataExchange& dx)
{
    if (!m_sheet)
        return;
    if (!dx.m_bSaveAndValidate) {
        m_grid->SetRowCount(m_sheet->GetCustomCount() + 1);
        m_grid->SetColumnCount(2);
        m_grid->SetFixedRowCount(1);
        m_grid->SetFixedColumnCount(0);
        // SetUpRow copies texts out of the sheet, so the page values are pushed before the first
        // row is set up.
        m_sheet->PushPageValue(-1);
        for (int i = 0; i < m_sheet->GetCustomCount(); ++i)
            SetUpRow(RowOfIndex(i), i);
        return;
    }
    // Closes a cell still being edited before the colours and texts below are read, so that its
    // entry is not passed over.
    m_grid->EndCellEditing();
    for (int i = 0; i < m_sheet->GetCustomCount(); ++i) {
        const int row = RowOfIndex(i);
        // The first red row stops the save before any text is copied. With entries 1 and 3
        // invalid, the loop ends at entry 1: row 2 gets the focus and the message, and row 4 is
        // reported at a later attempt.
        if (m_grid->GetItemFgColour(row, 1) != kInvalidColour)
            continue;
        m_grid->SetFocusCell(row, 1);
        m_grid->EnsureVisible(row, 1);
        m_grid->setFocus();
        AfxMessageBox(CustomInvalidMessage(m_sheet->GetCustomField(i)), MB::OK | MB::ICONWARNING);
        dx.Fail(Grid);
        return;
    }
    for (int i = 0; i < m_sheet->GetCustomCount(); ++i)
        m_sheet->SetCustomText(i, m_grid->GetItemText(RowOfIndex(i), 1));
    // Runs once all the texts are in the sheet, and only when no row was red.
    m_sheet->PullPageValues();
}

void CTaskInfoCustomPage::SetUpRow(int row, int index)
{
    const int field = m_sheet->GetCustomField(index);
    const CProjectData* project = m_sheet->Project();
    m_grid->SetCellType(row, 0, &CGridCellCombo::kRuntimeClass);
    if (auto* combo = dynamic_cast<CGridCellCombo*>(m_grid->GetCell(row, 0)))
        combo->SetComboStyle(CBS_DROPDOWNLIST);
    m_grid->SetItemText(row, 0, GetFieldTitle(project ? &project->FieldTitles() : nullptr, field));
    // The row's field stays with its cell: two fields may share a title.
    m_grid->SetItemData(row, 0, field);
    // The class is set again on each call, because a row can change from a Flag field to a field
    // typed as plain text.
    m_grid->SetCellType(row, 1,
                        OffersChoices(field) ? &CGridCellCombo::kRuntimeClass : &CGridCell::kRuntimeClass);
    if (auto* combo = dynamic_cast<CGridCellCombo*>(m_grid->GetCell(row, 1)))
        combo->SetComboStyle(CBS_DROPDOWNLIST);
    m_grid->SetItemText(row, 1, m_sheet->GetCustomText(index));
    const bool readOnly = m_sheet->IsCustomValueReadOnly(field);
    const unsigned state = m_grid->GetItemState(row, 1);
    // Only the read-only bit changes; the cell's other state bits are kept. It is cleared as well
    // as set, since the row may have held a read-only field before.
    m_grid->SetItemState(row, 1, readOnly ? state | GridCellReadOnly : state & ~unsigned(GridCellReadOnly));
    // This also wipes a red mark, so a caller that needs red must paint it after SetUpRow.
    m_grid->SetItemFgColour(row, 1, readOnly ? kReadOnlyColour : kClrDefault);
}

long CTaskInfoCustomPage::OnGridNotify(CGridCtrl&, int code, int row, int col)
{
    // Row 0 is the header and negative rows are no cell; past this check row - 1 is never
    // negative.
    if (!m_sheet || row < 1)
        return 0;
    if (code == GridNotifyBeginLabelEdit)
        OnBeginEdit(row, col);
    else if (code == GridNotifyEndLabelEdit)
        OnEndEdit(row, col);
    return 0;
}

void CTaskInfoCustomPage::OnBeginEdit(int row, int col)
{
    // Options are filled when editing starts, not when the row is set up, so they follow the
    // sheet's state at that moment. Plain text cells need none.
    auto* combo = dynamic_cast<CGridCellCombo*>(m_grid->GetCell(row, col));
    if (!combo)
        return;
    if (col == 0) {
        SFieldChooserOptions options;
        std::vector<SFieldChoice> choices;
        FillFieldCombo(choices, options, &m_sheet->Project()->FieldTitles());
        QStringList titles;
        for (const SFieldChoice& choice : choices)
            titles.append(choice.title);
        combo->SetOptions(titles);
        return;
    }
    // The id comes from the item data that SetUpRow stored beside the title, not from the title
    // itself.
    const int field = int(m_grid->GetItemData(row, 0));
    const QStringList options = m_sheet->GetValueOptions(field);
    if (!options.isEmpty())
        combo->SetOptions(options);
}

void CTaskInfoCustomPage::OnEndEdit(int row, int col)
{
    // Ignores a row that has no entry: with 3 entries, row 3 is index 2 and goes on, while row 4
    // is index 3 and stops here.
    if (row - 1 >= m_sheet->GetCustomCount())
        return;
    if (col == 0)
        FieldChosen(row);
    else
        ValueEntered(row);
}

// Turns the chosen title back into a field id by building the same choices that OnBeginEdit
// offered, then finds a text for the row's new field.
void CTaskInfoCustomPage::FieldChosen(int row)
{
    const int index = row - 1;
    const QString title = m_grid->GetItemText(row, 0);
    SFieldChooserOptions options;
    std::vector<SFieldChoice> choices;
    FillFieldCombo(choices, options, &m_sheet->Project()->FieldTitles());
    int field = -1;
    for (const SFieldChoice& choice : choices)
        if (choice.title == title) {
            field = choice.field;
            break;
        }
    if (field < 0) {
        // Not a field's title: the row keeps the field it had.
        SetUpRow(row, index);
        return;
    }
    m_sheet->SetCustomField(index, field);
    // The text has three sources. If another row already shows the field, its text and its red
    // mark are copied, so an edit not yet saved stays the same in both rows. Otherwise an editable
    // field is pushed from the page values, and any other field is fetched again and loaded into
    // this entry.
    GridColour colour = kClrDefault;
    int other = -1;
    for (int i = 0; i < m_sheet->GetCustomCount() && other < 0; ++i)
        if (i != index && m_sheet->GetCustomField(i) == field)
            other = i;
    if (other >= 0) {
        m_sheet->SetCustomText(index, m_sheet->GetCustomText(other));
        colour = m_grid->GetItemFgColour(RowOfIndex(other), 1);
    } else if (GetFieldTable().IsEditableField(field)) {
        m_sheet->PushPageValue(field);
    } else {
        m_sheet->RefetchField(field);
        m_sheet->LoadCustomValue(index);
    }
    SetUpRow(row, index);
    // SetUpRow has just reset the colour, so the red copied from the other row is put back here.
    if (colour == kInvalidColour)
        m_grid->SetItemFgColour(row, 1, colour);
    AutoSizeColumns();
}

// Stores a typed value and shows it in the rows it affects. A valid text is replaced by its
// normalised form; an invalid one is kept as typed and marked red, which blocks saving.
void CTaskInfoCustomPage::ValueEntered(int row)
{
    const int index = row - 1;
    const int field = m_sheet->GetCustomField(index);
    QString text = m_grid->GetItemText(row, 1);
    QString normalised;
    const bool valid = m_sheet->NormaliseCustomText(field, text, normalised);
    if (valid)
        text = normalised;
    // ShowEntryText takes the text from the sheet, so it must be stored there first.
    m_sheet->SetCustomText(index, text);
    ShowEntryText(index, valid ? kClrDefault : kInvalidColour);
    // One resource field's text bears on the others, so after spreading it every Resource row is
    // shown again from the sheet, in the default colour.
    if (valid && GetFieldTable().GetFieldType(field) == FieldKind::Resource) {
        m_sheet->SpreadResourceText(field, text);
        for (int i = 0; i < m_sheet->GetCustomCount(); ++i)
            if (GetFieldTable().GetFieldType(m_sheet->GetCustomField(i)) == FieldKind::Resource)
                ShowEntryText(i, kClrDefault);
    }
    // A negative value means that no dependency field was edited yet, so this runs for the first
    // valid edit only. Setting up the Links rows again makes each one ask anew whether it is
    // read-only.
    if (valid && GetFieldTable().GetFieldType(field) == FieldKind::Links &&
        m_sheet->EditedDependencyField() < 0) {
        m_sheet->SetEditedDependencyField(field);
        for (int i = 0; i < m_sheet->GetCustomCount(); ++i)
            if (GetFieldTable().GetFieldType(m_sheet->GetCustomField(i)) == FieldKind::Links)
                SetUpRow(RowOfIndex(i), i);
    }
}

// Copies the entry's text to every entry with the same field, itself included, so that duplicate
// rows never differ. Read-only rows keep their grey whatever colour is passed.
void CTaskInfoCustomPage::ShowEntryText(int index, GridColour colour)
{
    const int field = m_sheet->GetCustomField(index);
    const QString text = m_sheet->GetCustomText(index);
    for (int i = 0; i < m_sheet->GetCustomCount(); ++i) {
        if (m_sheet->GetCustomField(i) != field)
            continue;
        m_sheet->SetCustomText(i, text);
        const int row = RowOfIndex(i);
        m_grid->SetItemText(row, 1, text);
        if (!m_sheet->IsCustomValueReadOnly(field))
            m_grid->SetItemFgColour(row, 1, colour);
        if (m_grid->IsCellVisible(row, 1))
            m_grid->RedrawCell(row, 1);
    }
}

// The field column takes the width of its texts up to half the grid, and the value column takes
// the rest. In a grid 400 wide, titles needing 120 give 120 and 280; titles needing 260 are cut to
// 200 and 200.
void CTaskInfoCustomPage::AutoSizeColumns()
{
    const int client = m_grid->ClientRect().width();
    m_grid->SetColumnWidth(1, 0);
    m_grid->AutoSizeColumn(0);
    if (m_grid->GetColumnWidth(0) > client / 2)
        m_grid->SetColumnWidth(0, client / 2);
    m_grid->SetColumnWidth(1, std::max(client - m_grid->GetColumnWidth(0), 0));
}

void CTaskInfoCustomPage::resizeEvent(QResizeEvent* event)
{
    CPropertyPage::resizeEvent(event);
    // Until the page was visited the columns are left alone; OnInitDialog sizes them itself.
    if (WasVisited())
        AutoSizeColumns();
}

void CTaskInfoCustomPage::InsertRowAt(int row)
{
    // A new row takes the height of a data row; the header's when there is none.
    const int height = m_grid->GetRowCount() > 1 ? m_grid->GetRowHeight(1) : m_grid->GetRowHeight(0);
    // Entry and row go in at the same place: grid row 3 is entry 2, and -1 appends in both. The
    // height was read before this, because afterwards row 1 may be the new row.
    const int index = m_sheet->InsertCustomEntry(row < 0 ? -1 : row - 1);
    const int newRow = m_grid->InsertRow(QString(), row < 0 ? -1 : row);
    m_grid->SetRowHeight(newRow, height);
    m_sheet->RefetchField(FieldId::Id);
    // Loads the new entry's value before SetUpRow reads it.
    m_sheet->LoadCustomValue(index);
    SetUpRow(newRow, index);
    AutoSizeColumns();
    m_grid->SetFocusCell(newRow, 0);
    m_grid->EnsureVisible(newRow, 0);
    // Opens the field cell at once; the choice then arrives through OnEndEdit in FieldChosen.
    m_grid->BeginCellEdit(newRow, 0, QPoint(-1, -1), 0);
}

void CTaskInfoCustomPage::RemoveField()
{
    const CellId focus = m_grid->GetFocusCell();
    if (!m_sheet || !m_grid->IsValid(focus) || focus.row < 1)
        return;
    // The entry is removed along with its row, since a row finds its entry by position alone.
    m_sheet->RemoveCustomEntry(focus.row - 1);
    m_grid->DeleteRow(focus.row);
    AutoSizeColumns();
    // The focus stays on a data row; with none left, on no cell at all.
    const int rows = m_grid->GetRowCount();
    // With three data rows, deleting row 3 leaves 3 rows with the header, and min(3, 2) moves the
    // focus to row 2.
    if (rows <= 1)
        m_grid->SetFocusCell(-1, -1);
    else
        m_grid->SetFocusCell(std::min(focus.row, rows - 1), 1);
}

void CTaskInfoCustomPage::AddField()
{
    if (m_sheet)
        InsertRowAt(-1);
}

void CTaskInfoCustomPage::InsertField()
{
    const CellId focus = m_grid->GetFocusCell();
    // The new row goes in before the focused one, so a data row must have the focus; an empty list
    // can be started only with AddField.
    if (!m_sheet || !m_grid->IsValid(focus) || focus.row < 1)
        return;
    InsertRowAt(focus.row);
}

bool CTaskInfoCustomPage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a handled key from reaching the grid as well.
    if (watched == m_grid && HandleGridRowKeys(
                                 *m_grid, event, [this] { RemoveField(); }, [this] { InsertField(); }))
        return true;
    return CPropertyPage::eventFilter(watched, event);
}
