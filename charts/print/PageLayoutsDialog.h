#pragma once

#include <QDialog>
#include <QString>

#include "charts/print/BorderPresets.h"

#include <memory>

class CPrintStyle;
class CPrintStyleList;
class CProjectDocument;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// "Page Layouts": the document's page layouts, listed by name, with the
// selected one's description, and Edit, New, Copy, Rename, Delete (while
// two or more remain), Import and Export. Every change marks the layout
// and the document modified; a rename goes through the document, which
// also renames the layout in the views that print with it.
class CPrintStylesDlg : public QDialog
{
public:
    CPrintStylesDlg(CProjectDocument& document, CPrintStyleList& layouts, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QLineEdit* Description() const { return m_description; }
    QPushButton* DeleteButton() const { return m_delete; }
    // The context menu as it would show now (Edit..., Rename, Copy, Delete).
    QMenu* ContextMenu();

    void Refill();
    CPrintStyle* Selected() const;
    void Select(const QString& name);
    void OnNew();
    void OnCopy();
    void OnEdit();
    void OnDelete();
    void OnImport();
    void OnExport();
    // The end of editing an item's label: refused names keep the old one.
    bool OnRename(QListWidgetItem* item, const QString& name);

private:
    void StoreDescription(CPrintStyle* layout);
    void Changed(CPrintStyle* layout);

    CProjectDocument& m_document; // not owned
    CPrintStyleList& m_layouts;   // not owned
    QString m_selectedName;
    CPrintStyle* m_shown = nullptr; // the layout whose description the edit shows
    bool m_descriptionChanged = false;
    bool m_filling = false;
    QListWidget* m_list;      // child
    QLineEdit* m_description; // child
    QPushButton* m_delete;    // child
    QMenu* m_menu = nullptr;  // child
};

// "Page Layout": one layout's switches, "Every page" (the block on every
// page) and "Sheet numbers" (a page number on every page), and its border
// ("Border...": outline, width, shadow as the border presets).
class CPageLayoutDlg : public QDialog
{
public:
    explicit CPageLayoutDlg(const CPrintStyle& layout, QWidget* parent = nullptr);
    ~CPageLayoutDlg() override;
    // The working layout with the dialog's switches and border.
    void Store(CPrintStyle& layout) const;
    QCheckBox* EveryPage() const { return m_everyPage; }
    QCheckBox* SheetNumbers() const { return m_sheetNumbers; }
    // What "Border..." does once the choice is made.
    void ApplyBorder(const SBorderPreset& choice);
    const CPrintStyle& Working() const { return *m_working; }

private:
    void ChooseBorder();

    std::unique_ptr<CPrintStyle> m_working; // owned: the layout being edited
    QCheckBox* m_everyPage;                 // child
    QCheckBox* m_sheetNumbers;              // child
};

// Renames a layout of the document as its rename operation: refused for
// a blank name or one another layout has; the views that print with the
// layout follow the new name.
bool RenamePageLayout(CProjectDocument& document, CPrintStyle& layout, const QString& name);

// Opens "Page Layouts" on the document's layouts (the command File Page Layouts).
void ShowPageLayoutsDialog(CProjectDocument& document);
// Edits one layout with the Page Layout dialog; false on Cancel. Tests install their own.
bool EditPageLayout(CPrintStyle& layout);
void SetPageLayoutEditor(bool (*editor)(CPrintStyle& layout));
