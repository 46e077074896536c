/*
 * Builds the Options sheet with its one page of folders and view choices, and runs it on a
 * caller's settings. RunOptionsSheet copies the settings into the page before the sheet runs and
 * copies them back only on acceptance, so a cancelled sheet leaves the caller's values alone.
 * Within the page, DoDataExchange moves data between m_values and the controls, in the direction
 * m_bSaveAndValidate gives. The view lists must be filled before each load, because loading
 * selects among the entries already there. Both the folder dialog and the sheet itself are reached
 * through hooks, so an installed function can answer in their place.
 */
#include "dialogs/options/OptionsSheet.h"

#include "dialogs/files/FolderDialog.h"
#include "model/format/DataExchangeUtil.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"
#include "platform/gui/LabelWnd.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>

namespace {

CInstalledHook<COptionsViewsPage::FolderPrompt> installedFolderPrompt;
CInstalledHook<OptionsSheetRunner> installedOptionsRunner;

// Both browse handlers take an empty result as "keep the present folder", so a cancelled dialog
// must not return its starting path.
QString AskForFolder(const QString& title, const QString& start)
{
    const auto askByDialog = [](const QString& caption, const QString& folder) {
        CSelectFolderDialog chooser(false, folder);
        chooser.SetTitle(caption);
        return chooser.exec() == QDialog::Accepted ? chooser.GetSelectedPath() : QString();
    };
    return installedFolderPrompt.Call(askByDialog, title, start);
}

} // namespace

// Creates and binds the controls but leaves the lists empty; OnInitDialog fills them. One row
// counter runs through both loops: the folders take rows 0 and 1, the combos rows 2 to 4.
COptionsViewsPage::COptionsViewsPage() : CPropertyPage(QStringLiteral("File Locations"))
{
    auto* layout = new QGridLayout(this);
    // One entry ties a caption to its two control numbers and its handler. In the captions a
    // single "&" marks the shortcut letter and "&&" shows as one ampersand.
    const struct
    {
        const char* caption;
        int label;
        int button;
        const char* buttonText;
        void (COptionsViewsPage::*browse)();
    } kFolders[] = {
        {"&Views && Layouts:", TemplateLabel, TemplateBrowse, "B&rowse...",
         &COptionsViewsPage::BrowseTemplateFolder},
        {"&Documents:", DocumentLabel, DocumentBrowse, "&Browse...",
         &COptionsViewsPage::BrowseDocumentFolder},
    };
    int row = 0;
    for (const auto& folder : kFolders) {
        // A long path is cut at its end; the label keeps the whole path.
        auto* path = new CLabelWnd(Qt::AlignLeft | Qt::AlignVCenter, CLabelWnd::EndEllipsis, this);
        path->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        path->setMinimumWidth(120);
        path->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* button = new QPushButton(QString::fromLatin1(folder.buttonText), this);
        // Push buttons in a QDialog are auto-default at first; without this, Enter could open a
        // folder dialog.
        button->setAutoDefault(false);
        // The numbers bound here are how Control, Combo and the data exchange find the widgets
        // later.
        Bind(folder.label, path);
        Bind(folder.button, button);
        auto* caption = new QLabel(QString::fromLatin1(folder.caption), this);
        // The path label takes no input, so the caption's shortcut leads to the button.
        caption->setBuddy(button);
        layout->addWidget(caption, row, 0);
        layout->addWidget(path, row, 1);
        layout->addWidget(button, row, 2);
        connect(button, &QPushButton::clicked, this, folder.browse);
        ++row;
    }
    const struct
    {
        const char* caption;
        int id;
    } kCombos[] = {
        {"&New Projects:", NewViewCombo},
        {"&Created from external data:", CreateViewCombo},
        {"&When closing a chart:", SaveViewsCombo},
    };
    for (const auto& entry : kCombos) {
        auto* combo = new QComboBox(this);
        Bind(entry.id, combo);
        auto* label = new QLabel(QString::fromLatin1(entry.caption), this);
        label->setBuddy(combo);
        layout->addWidget(label, row, 0);
        // The combo spans the path and button columns of the folder rows above.
        layout->addWidget(combo, row, 1, 1, 2);
        ++row;
    }
    // Row 5 by now, below the last control: an empty row that takes up the spare height.
    layout->setRowStretch(row, 1);
}

COptionsViewsPage::FolderPrompt* COptionsViewsPage::SetFolderPrompt(FolderPrompt* prompt)
{
    return installedFolderPrompt.Install(prompt);
}

// Gives null when the number belongs to another kind of control. The callers here use the result
// unchecked, so they pass only combo numbers the constructor has bound.
QComboBox* COptionsViewsPage::Combo(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

// Puts the same names in both lists. Clearing loses the selections, so callers follow it with
// LoadData to choose the stored views again.
void COptionsViewsPage::FillViewCombos()
{
    QComboBox* newView = Combo(NewViewCombo);
    QComboBox* createView = Combo(CreateViewCombo);
    newView->clear();
    createView->clear();
    const QString folder = m_values.templateFolder.isEmpty() ? m_values.appFolder : m_values.templateFolder;
    QStringList names;
    // QDir takes an empty path as the working directory, which would list views from wherever the
    // program was started.
    if (!folder.isEmpty())
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({QStringLiteral("*.vov")}, QDir::Files, QDir::Name))
            names.append(file.completeBaseName());
    // Keeps the lists from being empty, so that loading has a first entry to fall back on.
    if (names.isEmpty())
        names.append(QStringLiteral("Default"));
    newView->addItems(names);
    createView->addItems(names);
}

void COptionsViewsPage::OnInitDialog()
{
    FillViewCombos();
    // The entries stand in the order of ViewSaving's numbers: position 0 is Save, 1 is DoNotSave
    // and 2 is Ask.
    Combo(SaveViewsCombo)
        ->addItems({QStringLiteral("Save all changed Views"), QStringLiteral("Do not save changed Views"),
                    QStringLiteral("Prompt to save changed Views")});
    LoadData();
}

void COptionsViewsPage::DoDataExchange(CDataExchange& dx)
{
    for (const int id : {int(NewViewCombo), int(CreateViewCombo)}) {
        QString& value = id == NewViewCombo ? m_values.newView : m_values.createView;
        DDX_CBStringExact(dx, id, value);
        // A stored view that is no longer listed shows the first entry.
        if (!dx.m_bSaveAndValidate && Combo(id)->currentIndex() < 0 && Combo(id)->count() > 0)
            Combo(id)->setCurrentIndex(0);
    }
    DDX_TextNoTabs(dx, TemplateLabel, m_values.templateFolder);
    DDX_TextNoTabs(dx, DocumentLabel, m_values.documentFolder);
    if (CComboWindow* combo = dx.ComboControl(SaveViewsCombo)) {
        if (dx.m_bSaveAndValidate)
            m_values.saveViews = combo->GetCurSel();
        else
            combo->SetCurSel(m_values.saveViews);
    }
}

// The controls are stored first because the LoadData at the end rewrites them from m_values, and
// choices made since the last store would be lost.
void COptionsViewsPage::BrowseTemplateFolder()
{
    StoreData();
    const QString folder =
        AskForFolder(QStringLiteral("Choose Views & Layouts Folder"), m_values.templateFolder);
    if (folder.isEmpty())
        return;
    m_values.templateFolder = QDir::toNativeSeparators(folder);
    // Another folder has other view files. The load after this selects the stored names where the
    // new folder has them, and the first entry where it does not.
    FillViewCombos();
    LoadData();
}

void COptionsViewsPage::BrowseDocumentFolder()
{
    StoreData();
    const QString folder = AskForFolder(QStringLiteral("Choose Document Folder"), m_values.documentFolder);
    if (folder.isEmpty())
        return;
    m_values.documentFolder = QDir::toNativeSeparators(folder);
    // No list depends on this folder, so the label alone is brought up to date. It must match
    // m_values, since the next store reads the path back from the label.
    qobject_cast<QLabel*>(Control(DocumentLabel))->setText(m_values.documentFolder);
}

// The page is a member of the sheet, so the pointer handed over here stays valid while the sheet
// runs.
COptionsSheet::COptionsSheet(QWidget* parent) : CPropertySheet(QStringLiteral("Options"), parent)
{
    AddPage(&m_views);
}

OptionsSheetRunner* SetOptionsSheetRunner(OptionsSheetRunner* runner)
{
    return installedOptionsRunner.Install(runner);
}

bool RunOptionsSheet(SOptionsViews& values, QWidget* parent)
{
    COptionsSheet sheet(parent);
    sheet.ViewsPage().Values() = values;
    // QDialog::exec is the default action. An installed runner gets the same sheet, so what it
    // changes in the page's values is copied back below if it returns Accepted.
    if (installedOptionsRunner.Call(&QDialog::exec, sheet) != QDialog::Accepted)
        return false;
    values = sheet.ViewsPage().Values();
    return true;
}
