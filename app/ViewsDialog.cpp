/*
 * Manages a chart document's tree-chart views: adding, copying, renaming, deleting, importing and
 * exporting go straight into the document's view list while the dialog is open. Each list item
 * holds a bare pointer to its view, so an item has to go before its view does. m_shown is the view
 * whose description stands in the edit line, and m_filling silences the list's handlers while code
 * changes the list. ShowViewsDialog runs the dialog and then either shows the chosen view at once,
 * when the views changed, or records the new choice as one action.
 */
#include "app/ViewsDialog.h"

#include "app/FeatureSeams.h"
#include "document/DocumentApp.h"
#include "document/ProjectDocument.h"
#include "document/SwitchViewAction.h"
#include "document/ViewUpdateHint.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/NamedListForm.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include <memory>

namespace {

CViewStyle* ViewOfItem(const QListWidgetItem* item)
{
    // AddItem stores the pointer as a void* made from a CViewStyle*, so it must come out as
    // exactly that type; no item gives null.
    return item != nullptr ? static_cast<CViewStyle*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

CViewsDlg::CViewsDlg(CProjectDocument& document, const QString& selectedName, QWidget* parent)
    : QDialog(parent), m_document(document), m_views(document.GetViewList()), m_selectedName(selectedName)
{
    setWindowTitle(QStringLiteral("Views"));
    CNamedListForm form(*this, QStringLiteral("Select &View:"));
    m_list = form.List();
    m_description = form.Description();
    // A name can be edited only through OnRename's editItem call, not by the list's own clicks and
    // keys.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    form.AddButton(QStringLiteral("&New"), [this] { OnNew(); });
    form.AddButton(QStringLiteral("&Copy"), [this] { OnCopy(); });
    form.AddButton(QStringLiteral("&Rename"), [this] { OnRename(); });
    m_delete = form.AddButton(QStringLiteral("&Delete"), [this] { OnDelete(); });
    form.AddButton(QStringLiteral("&Import..."), [this] { OnImport(); });
    form.AddButton(QStringLiteral("E&xport..."), [this] { OnExport(); });
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    QObject::connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(0); });
    form.AddFoot(box);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    QObject::connect(f2, &QShortcut::activated, this, [this] { OnRename(); });

    QObject::connect(m_list, &QListWidget::currentItemChanged, this,
                     [this](QListWidgetItem* current, QListWidgetItem* previous) {
                         if (m_filling)
                             return;
                         // Comes first, while the edit line still holds the previous view's text:
                         // setText below would lose what was typed there.
                         StoreDescription(ViewOfItem(previous));
                         m_shown = ViewOfItem(current);
                         m_description->setText(m_shown != nullptr ? m_shown->GetDescription() : QString());
                         m_description->setModified(false);
                         if (m_shown != nullptr)
                             m_selectedName = m_shown->GetName();
                     });
    // This signal comes for changes made by code as well as by the user, hence the m_filling test.
    QObject::connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            OnEndLabelEdit(item, item->text());
    });
    QObject::connect(m_description, &QLineEdit::editingFinished, this, [this] { StoreDescription(m_shown); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (SelectedView() != nullptr)
            ContextMenu()->popup(m_list->viewport()->mapToGlobal(at));
    });
    FillList();
}

CViewsDlg::~CViewsDlg()
{
    // The controls go after this part of the dialog; what they report on
    // the way must not reach it.
    m_list->disconnect(this);
    m_description->disconnect(this);
}

QMenu* CViewsDlg::ContextMenu()
{
    // popup returns while the menu is still open, so the menu is kept in m_menu and freed when the
    // next one is made, or with the dialog.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Rename"), this, [this] { OnRename(); })
        ->setStatusTip(QStringLiteral("Change the View's name"));
    m_menu->addAction(QStringLiteral("Copy"), this, [this] { OnCopy(); })
        ->setStatusTip(QStringLiteral("Create a new View based on this View"));
    QAction* remove = m_menu->addAction(QStringLiteral("Delete"), this, [this] { OnDelete(); });
    remove->setStatusTip(QStringLiteral("Delete this View"));
    remove->setEnabled(m_list->count() >= 2);
    return m_menu;
}

void CViewsDlg::AddItem(CViewStyle& view, bool select)
{
    auto* item =
        new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogDetailedView), view.GetName());
    // Set before the item joins the list, so these changes raise no itemChanged.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&view)));
    m_list->addItem(item);
    if (select) {
        // Fires currentItemChanged, which makes this view m_shown, takes its name into
        // m_selectedName and loads its description.
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    }
}

void CViewsDlg::FillList()
{
    // Only tree charts are managed here; network charts and task sheets
    // have views of their own.
    m_filling = true;
    m_list->clear();
    m_shown = nullptr;
    const QString selected = m_selectedName;
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < m_views.GetCount(); ++i) {
        CViewStyle* view = m_views.GetAt(i);
        if (!CViewList::IsTreeChartViewStyle(view))
            continue;
        AddItem(*view, false);
        if (view->GetName() == selected)
            found = m_list->item(m_list->count() - 1);
    }
    // Off before the selection below, since the handler has to run for the found item to set
    // m_shown and the description.
    m_filling = false;
    m_description->clear();
    if (found != nullptr) {
        m_list->setCurrentItem(found);
        m_list->scrollToItem(found);
    }
    EnableDelete();
}

void CViewsDlg::EnableDelete()
{
    // The list holds tree charts only, so one of those has to remain even if the document has
    // views of other kinds.
    m_delete->setEnabled(m_list->count() >= 2);
}

CViewStyle* CViewsDlg::SelectedView() const
{
    return ViewOfItem(m_list->currentItem());
}

void CViewsDlg::Changed(CViewStyle& view)
{
    view.SetChanged(true);
    m_document.SetModifiedFlag(true);
}

void CViewsDlg::StoreDescription(CViewStyle* view)
{
    if (view == nullptr || !m_description->isModified())
        return;
    // The same text can be reported twice, by editingFinished and by a change of item; the cleared
    // flag makes the second call do nothing.
    m_description->setModified(false);
    if (view->GetDescription() == m_description->text())
        return;
    view->SetDescription(m_description->text());
    Changed(*view);
}

void CViewsDlg::OnNew()
{
    StoreDescription(m_shown);
    CViewStyle& view = m_views.AddNewView(CViewList::TreeChart);
    // A new view prints as the view the chart shows.
    if (const CViewStyle* current = m_views.GetCurrentView())
        view.SetPageLayoutName(current->GetPageLayoutName());
    Changed(view);
    m_viewsChanged = true;
    AddItem(view, true);
    EnableDelete();
}

void CViewsDlg::OnCopy()
{
    // Done before CopyView gets the source, so the copy is made from a view that already has the
    // newly typed description.
    StoreDescription(m_shown);
    const CViewStyle* source = SelectedView();
    if (source == nullptr)
        return;
    CViewStyle* copy = m_views.CopyView(*source);
    if (copy == nullptr)
        return;
    Changed(*copy);
    m_viewsChanged = true;
    AddItem(*copy, true);
    EnableDelete();
}

void CViewsDlg::OnRename()
{
    QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return;
    m_list->setFocus();
    // Only starts the editing; the new name comes back through itemChanged to OnEndLabelEdit.
    m_list->editItem(item);
}

// Returns true when the edit is settled, which includes an unchanged name and an empty one, and
// false when the view list refused the name. The item already shows the typed text at this point,
// so a name that is not taken has to be put back.
bool CViewsDlg::OnEndLabelEdit(QListWidgetItem* item, const QString& text)
{
    CViewStyle* view = ViewOfItem(item);
    if (view == nullptr || text == view->GetName())
        return true;
    // setText raises itemChanged again; m_filling keeps that from entering this method a second
    // time.
    const auto putBack = [this, item, view] {
        m_filling = true;
        item->setText(view->GetName());
        m_filling = false;
    };
    if (text.isEmpty()) { // editing given up
        putBack();
        return true;
    }
    if (!m_views.RenameView(*view, text)) {
        putBack();
        AfxMessageBox(StringId::ViewNamesUnique, MB::OK | MB::ICONWARNING);
        return false;
    }
    Changed(*view);
    m_viewsChanged = true;
    m_selectedName = view->GetName();
    return true;
}

void CViewsDlg::OnDelete()
{
    CViewStyle* view = SelectedView();
    if (view == nullptr || m_list->count() < 2)
        return;
    const QString name = view->GetName();
    // No is the default button, and any answer other than Yes keeps the view.
    if (AfxMessageBox(FormatResourceString(StringId::AskDeleteView, name),
                      MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != ID::YES)
        return;
    const int row = m_list->currentRow();
    // The item and the description let go of the view before it goes; the
    // document clears its history first, so no action keeps it either.
    m_shown = nullptr;
    m_description->setModified(false);
    m_filling = true;
    delete m_list->takeItem(row);
    m_filling = false;
    // The item is already gone here, so a refusal rebuilds the list to bring it back.
    if (!m_document.DeleteView(name)) {
        FillList();
        return;
    }
    m_deleted = true;
    m_viewsChanged = true;
    m_document.SetModifiedFlag(true);
    // The view after the deleted one has moved up to this row. Deleting row 2 of 3 leaves rows 0
    // and 1, so min(2, 1) = 1 picks the last.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    if (m_list->currentItem() == nullptr)
        m_selectedName.clear();
    EnableDelete();
    m_list->setFocus();
}

void CViewsDlg::OnImport()
{
    StoreDescription(m_shown);
    if (m_views.ImportViews()) {
        m_document.AdoptImportedViews();
        m_viewsChanged = true;
        m_selectedName = m_views.GetCurrentViewName();
        FillList();
    }
    m_list->setFocus();
}

void CViewsDlg::OnExport()
{
    StoreDescription(m_shown);
    const CViewStyle* view = SelectedView();
    if (view == nullptr)
        return;
    // An export can change the number of views; only then does it count as a change to the
    // document.
    const int before = m_views.GetCount();
    const QString name = view->GetName();
    if (m_views.ExportView(*view) && m_views.GetCount() != before) {
        m_document.SetModifiedFlag(true);
        m_viewsChanged = true;
    }
    m_selectedName = name;
    FillList();
    m_list->setFocus();
}

void ShowViewsDialog(CProjectDocument& document)
{
    CViewList& views = document.GetViewList();
    // Read again only after the ViewsChanged branch has returned: a view deleted in the dialog
    // would leave this pointer dangling.
    const CViewStyle* noted = views.GetCurrentView();
    CViewsDlg dialog(document, views.GetCurrentViewName(), SafeOwnerWindow());
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    document.SetViewsDialogOpen(true);
    // The result is not looked at: Escape keeps the changes already made just as OK does.
    dialog.exec();
    document.SetViewsDialogOpen(false);
    DocumentApp().RefreshViewControls();
    QString chosen = dialog.SelectedViewName();
    // A negative index means the selected name is not in the list, for instance because nothing
    // was selected; the first view then takes its place.
    if (views.FindView(chosen) < 0 && views.GetCount() > 0)
        chosen = views.GetAt(0)->GetName();
    if (dialog.ViewsChanged()) {
        // Actions name the views they change: after a rename or a delete an
        // old one could reach the wrong view, so the history goes and the
        // chosen view shows at once.
        document.OnViewListChanged();
        views.SetCurrentViewName(chosen);
        document.UpdateAllViews(nullptr, Hint::ShowCurrentView);
        return;
    }
    if (noted == nullptr || chosen == noted->GetName())
        return;
    // Goes back to the view noted before the dialog, so that the recorded switch starts from the
    // view it names first.
    views.SetCurrentViewName(noted->GetName());
    document.GetHistory().AddAction(std::make_unique<CSwitchViewAction>(noted->GetName(), chosen));
}
