/*
 * Holds the dialog that lists a document's page layouts, the dialog that edits one layout, and the
 * functions that open them. Changes in the list act on the document at once, so closing it undoes
 * nothing. Editing a single layout works on copies, which are written back only after OK and a
 * real difference. List items point straight at the layouts, so the list is refilled after layouts
 * are added or removed. The list dialog notes changes in m_anyChange, and ShowPageLayoutsDialog
 * then lays the page views out again once, after it closes.
 */
#include "dialogs/print/PageLayoutsDialog.h"

#include "charts/print/ChartPrinting.h"
#include "charts/print/LayoutBlock.h"
#include "charts/print/PrintStyle.h"
#include "dialogs/print/BorderChooser.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/TextFieldList.h"
#include "model/project/ProjectData.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/NamedListForm.h"
#include "styles/CellStyle.h"
#include "styles/FieldSet.h"
#include "styles/ViewList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Replacement editors, shared by all dialogs. Null means the built-in dialog or message is used.
bool (*g_editor)(CPrintStyle&) = nullptr;
BlockCellEditor g_cellEditor = nullptr;
LayoutBorderEditor g_borderEditor = nullptr;

// Refill stores the layout as a void pointer to CPrintStyle, and the cast here must name that same
// type. The item does not own the layout.
CPrintStyle* LayoutOf(const QListWidgetItem* item)
{
    return item != nullptr ? static_cast<CPrintStyle*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

// Fails when the document's list is not a CPrintStyleList or when the list refuses the name.
// Keeping the same name counts as success but marks nothing as changed.
bool RenamePageLayout(CProjectDocument& document, CPrintStyle& layout, const QString& name)
{
    auto* layouts = dynamic_cast<CPrintStyleList*>(&document.GetPageLayouts());
    if (layouts == nullptr)
        return false;
    // Copied before the rename, because the views are then searched for the old name.
    const QString old = layout.GetName();
    if (!layouts->Rename(layout, name))
        return false;
    if (old != name) {
        // Views refer to their page layout by name and would lose it if they did not follow the
        // rename.
        document.GetViewList().RenamePageLayout(old, name);
        layout.SetModified();
        document.SetModifiedFlag(true);
    }
    return true;
}

CPrintStylesDlg::CPrintStylesDlg(CProjectDocument& document, CPrintStyleList& layouts, QWidget* parent)
    : QDialog(parent), m_document(document), m_layouts(layouts)
{
    setWindowTitle(QStringLiteral("Page Layouts"));
    CNamedListForm form(*this, QStringLiteral("Select Page &Layout:"));
    m_list = form.List();
    m_description = form.Description();
    // Only the edit key starts editing in place, so a double click does not. The Rename commands
    // call editItem themselves.
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed);
    form.AddButton(QStringLiteral("&Edit..."), [this] { OnEdit(); });
    form.AddButton(QStringLiteral("&New"), [this] { OnNew(); });
    form.AddButton(QStringLiteral("&Copy"), [this] { OnCopy(); });
    form.AddButton(QStringLiteral("&Rename"), [this] {
        if (QListWidgetItem* item = m_list->currentItem())
            m_list->editItem(item);
    });
    m_delete = form.AddButton(QStringLiteral("&Delete"), [this] { OnDelete(); });
    form.AddButton(QStringLiteral("&Import..."), [this] { OnImport(); });
    form.AddButton(QStringLiteral("E&xport..."), [this] { OnExport(); });
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QObject::connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form.AddFoot(close);
    // Lets F2 rename the current layout while the focus is elsewhere in the dialog, such as in the
    // description field.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    QObject::connect(f2, &QShortcut::activated, this, [this] {
        if (QListWidgetItem* item = m_list->currentItem())
            m_list->editItem(item);
    });

    QObject::connect(m_list, &QListWidget::currentItemChanged, this,
                     [this](QListWidgetItem* current, QListWidgetItem* previous) {
                         if (m_filling)
                             return;
                         // The typed description belongs to the previous layout and must be stored
                         // before the field's text is replaced below.
                         StoreDescription(LayoutOf(previous));
                         m_shown = LayoutOf(current);
                         m_description->setText(m_shown ? m_shown->GetDescription() : QString());
                         m_descriptionChanged = false;
                         if (m_shown)
                             m_selectedName = m_shown->GetName();
                     });
    // This signal also comes when code changes an item, so m_filling tells those changes from a
    // name the user typed.
    QObject::connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            OnRename(item, item->text());
    });
    // Unlike textChanged, textEdited stays silent on setText, so showing another layout does not
    // count as an edit.
    QObject::connect(m_description, &QLineEdit::textEdited, this, [this] { m_descriptionChanged = true; });
    QObject::connect(m_description, &QLineEdit::editingFinished, this, [this] { StoreDescription(m_shown); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_list, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { ContextMenu()->popup(m_list->viewport()->mapToGlobal(at)); });
    if (CPrintStyle* first = m_layouts.GetAt(0))
        m_selectedName = first->GetName();
    Refill();
}

// Built anew each time, so that Delete is enabled by the present number of layouts. The menu
// belongs to the dialog and is deleted by the next call; do not keep the pointer.
QMenu* CPrintStylesDlg::ContextMenu()
{
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Edit..."), this, [this] { OnEdit(); });
    m_menu->addAction(QStringLiteral("Rename"), this, [this] {
        if (QListWidgetItem* item = m_list->currentItem())
            m_list->editItem(item);
    });
    m_menu->addAction(QStringLiteral("Copy"), this, [this] { OnCopy(); });
    QAction* remove = m_menu->addAction(QStringLiteral("Delete"), this, [this] { OnDelete(); });
    remove->setEnabled(m_layouts.GetCount() >= 2);
    return m_menu;
}

// Rebuilds the items and selects the layout named in m_selectedName, or the first one if that name
// is gone. Callers store a pending description beforehand, because the field is overwritten here.
void CPrintStylesDlg::Refill()
{
    m_filling = true;
    m_list->clear();
    QListWidgetItem* selected = nullptr;
    for (int i = 0; i < m_layouts.GetCount(); ++i) {
        CPrintStyle* layout = m_layouts.GetAt(i);
        auto* item = new QListWidgetItem(layout->GetName(), m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(layout)));
        if (layout->GetName() == m_selectedName)
            selected = item;
    }
    // Switched off before the selection, so that the current-item handler runs and shows the
    // description. The previous item is null at that point, so nothing is stored into a layout
    // that may have been removed.
    m_filling = false;
    m_shown = nullptr;
    m_list->setCurrentItem(selected != nullptr ? selected : m_list->item(0));
    // The last remaining layout cannot be deleted.
    m_delete->setEnabled(m_layouts.GetCount() >= 2);
}

CPrintStyle* CPrintStylesDlg::Selected() const
{
    return LayoutOf(m_list->currentItem());
}

// A name that is not in the list leaves the selection as it is.
void CPrintStylesDlg::Select(const QString& name)
{
    const QList<QListWidgetItem*> found = m_list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.front());
}

// Pass null when the list itself changed, as after a delete or an import, and there is no single
// layout to mark.
void CPrintStylesDlg::Changed(CPrintStyle* layout)
{
    if (layout != nullptr)
        layout->SetModified();
    m_document.SetModifiedFlag(true);
    m_anyChange = true;
}

// Can be called as often as needed: it does nothing unless the user has typed since the last
// store. Typing a text and then restoring the old one does not mark the document as modified.
void CPrintStylesDlg::StoreDescription(CPrintStyle* layout)
{
    if (layout == nullptr || !m_descriptionChanged)
        return;
    m_descriptionChanged = false;
    if (layout->GetDescription() == m_description->text())
        return;
    layout->SetDescription(m_description->text());
    Changed(layout);
}

void CPrintStylesDlg::OnNew()
{
    StoreDescription(m_shown);
    CPrintStyle& layout = m_layouts.AddNew();
    Changed(&layout);
    m_selectedName = layout.GetName();
    Refill();
}

void CPrintStylesDlg::OnCopy()
{
    // Stored before copying, so that the copy includes a description just typed.
    StoreDescription(m_shown);
    CPrintStyle* source = Selected();
    if (source == nullptr)
        return;
    CPrintStyle& layout = m_layouts.AddCopy(*source);
    Changed(&layout);
    m_selectedName = layout.GetName();
    Refill();
}

void CPrintStylesDlg::OnEdit()
{
    StoreDescription(m_shown);
    CPrintStyle* layout = Selected();
    // EditPageLayoutCopy has already marked the layout and the document, so only the dialog's own
    // flag is left to set.
    if (layout != nullptr && EditPageLayoutCopy(m_document, *layout))
        m_anyChange = true;
}

void CPrintStylesDlg::OnDelete()
{
    CPrintStyle* layout = Selected();
    if (layout == nullptr || m_layouts.GetCount() < 2)
        return;
    // DEFBUTTON2 makes No the default, so a hasty Enter deletes nothing.
    if (AfxMessageBox(FormatResourceString(StringId::AskDeletePageLayout, layout->GetName()),
                      MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != ID::YES)
        return;
    const int row = m_list->currentRow();
    // Cleared before the removal, so that a late editingFinished cannot store a description into
    // the removed layout.
    m_shown = nullptr;
    m_layouts.Remove(layout);
    Changed(nullptr);
    // Selects the layout that moved up into the gap, or the new last one. With three layouts,
    // deleting row 2 leaves a count of 2, and min(2, 1) selects row 1; deleting row 0 selects row
    // 0 again.
    const CPrintStyle* next = m_layouts.GetAt(std::min(row, m_layouts.GetCount() - 1));
    m_selectedName = next != nullptr ? next->GetName() : QString();
    Refill();
    m_list->setFocus();
}

void CPrintStylesDlg::OnImport()
{
    StoreDescription(m_shown);
    if (m_layouts.Import())
        Changed(nullptr);
    // Runs even when the import reports false, so the items match whatever the list now holds.
    Refill();
}

void CPrintStylesDlg::OnExport()
{
    StoreDescription(m_shown);
    CPrintStyle* layout = Selected();
    if (layout == nullptr)
        return;
    const QString name = layout->GetName();
    const int before = m_layouts.GetCount();
    // An export that leaves the number of layouts as it was does not mark the document as
    // modified.
    if (m_layouts.Export(*layout) && m_layouts.GetCount() != before)
        Changed(nullptr);
    m_selectedName = name;
    Refill();
}

// A refused name is replaced by the old one in the list. That setText raises itemChanged again,
// and m_filling keeps it from coming back here as another rename.
bool CPrintStylesDlg::OnRename(QListWidgetItem* item, const QString& name)
{
    CPrintStyle* layout = LayoutOf(item);
    if (layout == nullptr || name == layout->GetName())
        return true;
    if (!RenamePageLayout(m_document, *layout, name)) {
        AfxMessageBox(StringId::PageLayoutNamesUnique, MB::OK | MB::ICONWARNING);
        m_filling = true;
        item->setText(layout->GetName());
        m_filling = false;
        return false;
    }
    // Refill looks the selection up by name, so the new name must be remembered or the next refill
    // would jump to the first layout.
    m_selectedName = name;
    return true;
}

// The layout passed in is only copied; the caller gets the result through Store. The two check
// boxes keep their state themselves and are not mirrored in m_working.
CPageLayoutDlg::CPageLayoutDlg(const CPrintStyle& layout, QWidget* parent, CProjectDocument* document)
    : QDialog(parent), m_working(std::make_unique<CPrintStyle>(layout)), m_document(document),
      m_block(std::make_unique<CLumTreeCtrl>())
{
    setWindowTitle(QStringLiteral("Page Layout"));
    auto* column = new QVBoxLayout(this);
    // If the control cannot be created, the rest of the dialog still works, and ShowBlock returns
    // early for lack of a window.
    if (m_block->Create(this)) {
        m_block->Window()->setMinimumSize(420, 240);
        column->addWidget(m_block->Window(), 1);
    }
    m_everyPage = new QCheckBox(QStringLiteral("Every page"), this);
    m_sheetNumbers = new QCheckBox(QStringLiteral("Sheet numbers"), this);
    m_everyPage->setChecked(layout.GetBorderEveryPage());
    m_sheetNumbers->setChecked(layout.GetSheetNumbers());
    auto* row = new QHBoxLayout;
    row->addWidget(m_everyPage);
    row->addWidget(m_sheetNumbers);
    row->addStretch(1);
    m_cells = new QPushButton(QStringLiteral("C&ells..."), this);
    QObject::connect(m_cells, &QPushButton::clicked, this, [this] { EditCells(); });
    row->addWidget(m_cells);
    auto* border = new QPushButton(QStringLiteral("Border..."), this);
    QObject::connect(border, &QPushButton::clicked, this, [this] { ChooseBorder(); });
    row->addWidget(border);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    ShowBlock();
}

CPageLayoutDlg::~CPageLayoutDlg() = default;

// Draws the preview from a copy, so the adjusted chart cell and its shading never reach m_working
// or the stored layout. Call it after every change to the working grid or border.
void CPageLayoutDlg::ShowBlock()
{
    if (m_block->Window() == nullptr)
        return;
    // Shown as printing lays it out, its chart cell taking the room left.
    CPrintStyle shown = *m_working;
    shown.NormalizeChartCell();
    // Where the chart goes shows shaded unless the cell has a fill of its own.
    if (CCellStyle* chart = shown.ChartCell() >= 0 ? shown.Grid().GetCell(shown.ChartCell()) : nullptr) {
        const LtColor fill = static_cast<LtColor>(chart->Value(CCellStyle::BkColor));
        if (fill == LT_COLOR_NONE || fill == LT_COLOR_DEFAULT)
            chart->SetValue(CCellStyle::BkColor, 0xE0E0E0);
    }
    CFieldSet fields;
    shown.Grid().ResolveCellFields(fields, false);
    // The field texts come from the document's project; without a document the block gets no text.
    const QString text = m_document != nullptr ? m_document->GetProject().FormatTitleBlockText(
                                                     TextFieldsOf(fields), 1, 1, 1, m_document->GetPathName())
                                               : QString();
    m_blockItem = InsertLayoutBlock(*m_block, shown.Grid(), shown.Border(), text);
    // The chart cell as large as a page's chart would make it, the whole
    // block fitted into the control.
    const int chartCell = shown.ChartCell();
    if (m_blockItem != 0 && chartCell >= 0) {
        int row = 0;
        int column = 0;
        // The chart cell may lie inside a merged span, and the size has to be set on the cell
        // where that span begins.
        shown.Grid().RowColFromIndex(shown.Grid().GetSpanOrigin(chartCell), row, column);
        // The lower limit keeps the box from having no size if the control reports 0 units. With
        // 1440 units to the inch, the box is 8640 by 5760.
        const int inch = std::max(1, m_block->GetUnits());
        m_block->SetItemBox(m_blockItem, row, column, {0, 0, 6 * inch, 4 * inch});
    }
    // Sizes are worked out before zooming, because the fit depends on the box just set.
    m_block->Recalculate(LTRC::SIZES | LTRC::POSITIONS);
    m_block->SetZoom(LTZM::FITCHART, 100);
}

// Writes only the grid, the border and the two check box settings, so the target keeps its own
// name and description.
void CPageLayoutDlg::Store(CPrintStyle& layout) const
{
    layout.Grid() = m_working->Grid();
    layout.Border() = m_working->Border();
    layout.SetBorderEveryPage(m_everyPage->isChecked());
    layout.SetSheetNumbers(m_sheetNumbers->isChecked());
}

void CPageLayoutDlg::ApplyBorder(const SBorderPreset& choice)
{
    SetBorderPreset(m_working->Border(), choice);
    ShowBlock();
}

void CPageLayoutDlg::EditCells()
{
    // A copy is edited, so whatever the editor did to it before answering false is dropped.
    CGridStyle grid = m_working->Grid();
    if (!EditBlockCells(grid, this))
        return;
    m_working->Grid() = grid;
    ShowBlock();
}

void CPageLayoutDlg::ChooseBorder()
{
    if (g_borderEditor != nullptr) {
        CBorderStyle border = m_working->Border();
        // The defaults come from a temporary layout that lives only until this call returns, so an
        // editor must not keep a reference to them.
        if (!g_borderEditor(border, CPrintStyle().Border(), this))
            return;
        m_working->Border() = border;
        ShowBlock();
        return;
    }
    CBorderChooser chooser(GetBorderPreset(m_working->Border()), this);
    if (chooser.exec() == QDialog::Accepted)
        ApplyBorder(chooser.Choice());
}

bool EditBlockCells(CGridStyle& grid, QWidget* parent)
{
    if (g_cellEditor != nullptr)
        return g_cellEditor(grid, parent);
    AfxMessageBox(LoadResourceString(StringId::BlockCellsNotAvailable), MB::OK | MB::ICONINFORMATION);
    return false;
}

void SetBlockCellEditor(BlockCellEditor editor)
{
    g_cellEditor = editor;
}

void SetLayoutBorderEditor(LayoutBorderEditor editor)
{
    g_borderEditor = editor;
}

// An installed editor is given the layout but not the document. Without one, the layout is written
// only after OK.
bool EditPageLayout(CPrintStyle& layout, CProjectDocument* document)
{
    if (g_editor != nullptr)
        return g_editor(layout);
    CPageLayoutDlg dialog(layout, SafeOwnerWindow(), document);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(layout);
    return true;
}

void SetPageLayoutEditor(bool (*editor)(CPrintStyle& layout))
{
    g_editor = editor;
}

bool EditPageLayoutCopy(CProjectDocument& document, CPrintStyle& layout)
{
    CPrintStyle working = layout;
    // Confirming without a difference counts as no change: nothing is marked and no view is
    // redrawn.
    if (!EditPageLayout(working, &document) || working.IsEqual(layout))
        return false;
    // Assigned before the views are told, since they read the layout from the document when they
    // update.
    layout = working;
    layout.SetModified();
    document.SetModifiedFlag(true);
    document.UpdateAllViews(nullptr, Hint::Everything, nullptr);
    return true;
}

// Answers false without opening a dialog when the name is empty or unknown, or when the document
// keeps another kind of list.
bool EditPageLayoutNamed(CProjectDocument& document, const QString& name)
{
    auto* layouts = dynamic_cast<CPrintStyleList*>(&document.GetPageLayouts());
    CPrintStyle* layout = layouts != nullptr && !name.isEmpty() ? layouts->Lookup(name) : nullptr;
    return layout != nullptr && EditPageLayoutCopy(document, *layout);
}

void ShowPageLayoutsDialog(CProjectDocument& document)
{
    auto* layouts = dynamic_cast<CPrintStyleList*>(&document.GetPageLayouts());
    if (layouts == nullptr)
        return;
    CPrintStylesDlg dialog(document, *layouts, SafeOwnerWindow());
    // The result is ignored, because the changes are already in the document however the dialog
    // was closed.
    dialog.exec();
    // The views print with the changed layouts from now on.
    if (dialog.AnyChange()) {
        LayOutPageViewsAgain(document);
        document.UpdateAllViews(nullptr, Hint::PagesChanged);
    }
}
