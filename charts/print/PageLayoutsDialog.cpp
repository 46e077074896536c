/*
 * Lets the user manage a document's page layouts in one dialog and edit a single layout in
 * another. The list dialog works directly on the document's layouts, so each change takes effect
 * at once and closing the dialog undoes nothing. List items carry raw layout pointers, and
 * operations that add or remove layouts end in Refill, which rebuilds the items and reselects by
 * name. Typed description text waits in the edit until StoreDescription writes it, which has to
 * happen before the edit shows another layout. Editing one layout goes through copies instead, so
 * Cancel leaves it as it was.
 */
#include "charts/print/PageLayoutsDialog.h"

#include "charts/print/PrintStyle.h"
#include "document/ProjectDocument.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/NamedListForm.h"
#include "styles/ViewList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Null means that EditPageLayout runs the real dialog.
bool (*g_editor)(CPrintStyle&) = nullptr;

// Reads back the pointer Refill put in the item's user data; no item gives null. The pointer is
// good only while the list still holds that layout.
CPrintStyle* LayoutOf(const QListWidgetItem* item)
{
    return item != nullptr ? static_cast<CPrintStyle*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

// Views refer to a layout by name, so the old name is copied before Rename overwrites it and is
// then used to find the views that must follow. A refused name returns false before anything is
// marked modified; an accepted but equal name returns true and marks nothing.
bool RenamePageLayout(CProjectDocument& document, CPrintStyle& layout, const QString& name)
{
    auto* layouts = dynamic_cast<CPrintStyleList*>(&document.GetPageLayouts());
    if (layouts == nullptr)
        return false;
    const QString old = layout.GetName();
    if (!layouts->Rename(layout, name))
        return false;
    if (old != name) {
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
    // Only the platform's edit key starts editing in the list itself, so a double click does not;
    // the Rename button, the menu and F2 call editItem instead.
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
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    QObject::connect(f2, &QShortcut::activated, this, [this] {
        if (QListWidgetItem* item = m_list->currentItem())
            m_list->editItem(item);
    });

    // The outgoing layout's text is stored before setText replaces it. While Refill clears the
    // list the handler must stay out, as the previous item may point to a layout that OnDelete has
    // just removed.
    QObject::connect(m_list, &QListWidget::currentItemChanged, this,
                     [this](QListWidgetItem* current, QListWidgetItem* previous) {
                         if (m_filling)
                             return;
                         StoreDescription(LayoutOf(previous));
                         m_shown = LayoutOf(current);
                         m_description->setText(m_shown ? m_shown->GetDescription() : QString());
                         m_descriptionChanged = false;
                         if (m_shown)
                             m_selectedName = m_shown->GetName();
                     });
    // Setting flags or data on an item also raises itemChanged, so without the m_filling test
    // building the list would look like a series of renames.
    QObject::connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            OnRename(item, item->text());
    });
    // textEdited fires for typing but not for setText, so showing another layout's description
    // does not count as a change.
    QObject::connect(m_description, &QLineEdit::textEdited, this, [this] { m_descriptionChanged = true; });
    QObject::connect(m_description, &QLineEdit::editingFinished, this, [this] { StoreDescription(m_shown); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_list, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { ContextMenu()->popup(m_list->viewport()->mapToGlobal(at)); });
    if (CPrintStyle* first = m_layouts.GetAt(0))
        m_selectedName = first->GetName();
    Refill();
}

// Built anew on each call so that Delete reflects the current count. The previous menu is deleted,
// so a returned pointer is valid only until the next call. It is a member because popup returns
// while the menu is still open.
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

// Callers set m_selectedName first to choose what ends up selected; a name no longer in the list
// falls back to the first row. Pending description text must be stored beforehand, since m_shown
// is dropped here.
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
    // Must be cleared before setCurrentItem: the selection handler then runs and loads m_shown and
    // the description.
    m_filling = false;
    m_shown = nullptr;
    m_list->setCurrentItem(selected != nullptr ? selected : m_list->item(0));
    m_delete->setEnabled(m_layouts.GetCount() >= 2);
}

CPrintStyle* CPrintStylesDlg::Selected() const
{
    return LayoutOf(m_list->currentItem());
}

// With no exact match the selection stays as it is.
void CPrintStylesDlg::Select(const QString& name)
{
    const QList<QListWidgetItem*> found = m_list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.front());
}

// A null layout marks the document alone.
void CPrintStylesDlg::Changed(CPrintStyle* layout)
{
    if (layout != nullptr)
        layout->SetModified();
    m_document.SetModifiedFlag(true);
}

// Safe to call repeatedly: leaving the edit and then changing the selection both lead here, and
// the second call finds the flag cleared. Text typed and then taken back equals the stored
// description, so nothing is marked modified.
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
    // Refill reloads the edit from the new layout, so text typed for the old one has to be saved
    // now.
    StoreDescription(m_shown);
    CPrintStyle& layout = m_layouts.AddNew();
    Changed(&layout);
    m_selectedName = layout.GetName();
    Refill();
}

void CPrintStylesDlg::OnCopy()
{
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
    if (layout == nullptr)
        return;
    // The editor gets a copy, so neither Cancel nor an OK without changes marks anything modified
    // or updates the views.
    CPrintStyle working = *layout;
    if (!EditPageLayout(working) || working.IsEqual(*layout))
        return;
    *layout = working;
    Changed(layout);
    m_document.UpdateAllViews(nullptr, 0, nullptr);
}

void CPrintStylesDlg::OnDelete()
{
    CPrintStyle* layout = Selected();
    if (layout == nullptr || m_layouts.GetCount() < 2)
        return;
    if (AfxMessageBox(FormatResourceString(StringId::AskDeletePageLayout, layout->GetName()),
                      MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != ID::YES)
        return;
    // The row is kept so the selection lands on the neighbour. Of three layouts, deleting row 2
    // leaves two and min(2, 1) selects row 1; deleting row 0 selects the one that moved up.
    const int row = m_list->currentRow();
    // Cleared before the removal so that a later editingFinished cannot write to the removed
    // layout.
    m_shown = nullptr;
    m_layouts.Remove(layout);
    m_document.SetModifiedFlag(true);
    const CPrintStyle* next = m_layouts.GetAt(std::min(row, m_layouts.GetCount() - 1));
    m_selectedName = next != nullptr ? next->GetName() : QString();
    Refill();
    m_list->setFocus();
}

// The list is refilled even when Import returns false; the selection is kept by name.
void CPrintStylesDlg::OnImport()
{
    StoreDescription(m_shown);
    if (m_layouts.Import())
        m_document.SetModifiedFlag(true);
    Refill();
}

void CPrintStylesDlg::OnExport()
{
    StoreDescription(m_shown);
    CPrintStyle* layout = Selected();
    if (layout == nullptr)
        return;
    // Name and count are taken before Export, which may alter the list: a different count
    // afterwards marks the document modified, and the reselection does not depend on the old
    // pointer.
    const QString name = layout->GetName();
    const int before = m_layouts.GetCount();
    if (m_layouts.Export(*layout) && m_layouts.GetCount() != before)
        m_document.SetModifiedFlag(true);
    m_selectedName = name;
    Refill();
}

// The item already shows the new text when this runs, so a refusal has to put the old name back.
// m_filling keeps that setText from being handled as another rename.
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
    m_selectedName = name;
    return true;
}

// The border is edited in m_working, while the two switches live in their check boxes until Store
// reads them; Working() therefore does not show a switch the user has toggled.
CPageLayoutDlg::CPageLayoutDlg(const CPrintStyle& layout, QWidget* parent)
    : QDialog(parent), m_working(std::make_unique<CPrintStyle>(layout))
{
    setWindowTitle(QStringLiteral("Page Layout"));
    auto* column = new QVBoxLayout(this);
    m_everyPage = new QCheckBox(QStringLiteral("Every page"), this);
    m_sheetNumbers = new QCheckBox(QStringLiteral("Sheet numbers"), this);
    m_everyPage->setChecked(layout.GetBorderEveryPage());
    m_sheetNumbers->setChecked(layout.GetSheetNumbers());
    column->addWidget(m_everyPage);
    column->addWidget(m_sheetNumbers);
    auto* border = new QPushButton(QStringLiteral("Border..."), this);
    QObject::connect(border, &QPushButton::clicked, this, [this] { ChooseBorder(); });
    column->addWidget(border);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// Defined here because the header only forward-declares CPrintStyle, and unique_ptr needs the
// complete type to delete it.
CPageLayoutDlg::~CPageLayoutDlg() = default;

// Writes just the border and the two switches, leaving the target's other settings, such as its
// name, alone.
void CPageLayoutDlg::Store(CPrintStyle& layout) const
{
    layout.Border() = m_working->Border();
    layout.SetBorderEveryPage(m_everyPage->isChecked());
    layout.SetSheetNumbers(m_sheetNumbers->isChecked());
}

void CPageLayoutDlg::ApplyBorder(const SBorderPreset& choice)
{
    SetBorderPreset(m_working->Border(), choice);
}

void CPageLayoutDlg::ChooseBorder()
{
    // The border's choices as presets: outline, width and shadow.
    QDialog chooser(this);
    chooser.setWindowTitle(QStringLiteral("Border"));
    auto* form = new QGridLayout(&chooser);
    // Read from the working copy, so reopening the chooser shows a border picked earlier in the
    // same dialog.
    const SBorderPreset now = GetBorderPreset(m_working->Border());
    auto* outline = new QComboBox(&chooser);
    outline->addItem(QStringLiteral("None"), -3);
    for (int preset = 0; preset <= 29; ++preset)
        outline->addItem(QStringLiteral("Outline %1").arg(preset), preset);
    // findData gives -1 for a preset without an entry, which max turns into index 0, "None".
    // Preset 5 sits at index 6, because "None" comes first.
    outline->setCurrentIndex(std::max(0, outline->findData(now.preset)));
    auto* width = new QComboBox(&chooser);
    width->addItems({QStringLiteral("Hairline"), QStringLiteral("Thin"), QStringLiteral("Thick")});
    // Width has no item data: the index is the value, 0 for Hairline to 2 for Thick, and a
    // negative width shows as Hairline.
    width->setCurrentIndex(std::max(0, now.width));
    auto* shadow = new QComboBox(&chooser);
    shadow->addItem(QStringLiteral("None"), -3);
    // Labels count from 1 but the stored values from 0, so "Shadow 1" carries 0.
    for (int choice = 0; choice < 12; ++choice)
        shadow->addItem(QStringLiteral("Shadow %1").arg(choice + 1), choice);
    shadow->setCurrentIndex(std::max(0, shadow->findData(now.shadow)));
    form->addWidget(new QLabel(QStringLiteral("&Outline:"), &chooser), 0, 0);
    form->addWidget(outline, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("&Width:"), &chooser), 1, 0);
    form->addWidget(width, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("&Shadow:"), &chooser), 2, 0);
    form->addWidget(shadow, 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    form->addWidget(buttons, 3, 0, 1, 2);
    if (chooser.exec() != QDialog::Accepted)
        return;
    SBorderPreset choice;
    choice.preset = outline->currentData().toInt();
    choice.width = width->currentIndex();
    choice.shadow = shadow->currentData().toInt();
    ApplyBorder(choice);
}

// An installed editor replaces the dialog entirely and its result is returned as is. Otherwise the
// layout is written only after OK.
bool EditPageLayout(CPrintStyle& layout)
{
    if (g_editor != nullptr)
        return g_editor(layout);
    CPageLayoutDlg dialog(layout, SafeOwnerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(layout);
    return true;
}

// Passing null brings the dialog back.
void SetPageLayoutEditor(bool (*editor)(CPrintStyle& layout))
{
    g_editor = editor;
}

// Does nothing if the document's layouts are not a CPrintStyleList; otherwise returns once the
// dialog is closed.
void ShowPageLayoutsDialog(CProjectDocument& document)
{
    auto* layouts = dynamic_cast<CPrintStyleList*>(&document.GetPageLayouts());
    if (layouts == nullptr)
        return;
    CPrintStylesDlg dialog(document, *layouts, SafeOwnerWindow());
    dialog.exec();
}
