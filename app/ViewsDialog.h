#pragma once

#include <QDialog>
#include <QString>

class CProjectDocument;
class CViewList;
class CViewStyle;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// "Views": the chart's named tree-chart views, listed by name, with the
// selected one's description, and New, Copy, Rename (also F2), Delete
// (while two or more are listed), Import and Export. Changes go to the
// document's view list at once and mark the chart modified; closing the
// dialog does not take them back. The caller reads the view chosen last
// and whether the list of views changed (a view added, renamed, deleted or
// imported), which decides how the chosen view is shown.
class CViewsDlg : public QDialog
{
public:
    CViewsDlg(CProjectDocument& document, const QString& selectedName, QWidget* parent = nullptr);
    ~CViewsDlg() override;

    QListWidget* List() const { return m_list; }
    QLineEdit* Description() const { return m_description; }
    QPushButton* DeleteButton() const { return m_delete; }
    // The context menu as it would show now (Rename, Copy, Delete).
    QMenu* ContextMenu();

    const QString& SelectedViewName() const { return m_selectedName; }
    bool Deleted() const { return m_deleted; }
    bool ViewsChanged() const { return m_viewsChanged; }

    void OnNew();
    void OnCopy();
    void OnRename();
    void OnDelete();
    void OnImport();
    void OnExport();
    // The end of editing an item's label: a refused name returns the old one.
    bool OnEndLabelEdit(QListWidgetItem* item, const QString& text);

private:
    void FillList();
    void AddItem(CViewStyle& view, bool select);
    CViewStyle* SelectedView() const;
    void StoreDescription(CViewStyle* view);
    void Changed(CViewStyle& view);
    void EnableDelete();

    CProjectDocument& m_document; // not owned
    CViewList& m_views;           // not owned: the document's
    QString m_selectedName;
    bool m_deleted = false;
    bool m_viewsChanged = false;
    bool m_filling = false;
    CViewStyle* m_shown = nullptr; // the view whose description the edit shows
    QListWidget* m_list;           // child
    QLineEdit* m_description;      // child
    QPushButton* m_delete;         // child
    QMenu* m_menu = nullptr;       // child
};

// The document's Views command: the dialog, then the chosen view shown,
// as an undoable switch when nothing else changed, else at once with the
// history cleared.
void ShowViewsDialog(CProjectDocument& document);
