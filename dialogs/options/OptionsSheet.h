#pragma once

#include "dialogs/base/PropertyPage.h"
#include "dialogs/base/PropertySheet.h"
#include "dialogs/options/ViewSaving.h"

#include <QLabel>

#include <functional>

class QComboBox;

// The program settings the Options sheet edits.
struct SOptionsViews
{
    QString templateFolder; // views and page layouts ("TemplateFolder")
    QString documentFolder; // "DocumentFolder"
    QString newView;        // the first view of a new chart ("NewView")
    QString createView;     // of a chart made from external data ("CreateView")
    ViewSaving saveViews = ViewSaving::Save; // changed views on closing
    QString appFolder;      // where view files are looked for without a views folder
};

// "File Locations": where documents and views live and which view new
// charts open with. The two view lists name the view files ("*.vov") of the
// views folder, or offer "Default" when it has none.
class COptionsViewsPage : public CPropertyPage
{
public:
    enum : int {
        TemplateLabel = 1130,
        TemplateBrowse = 1033,
        DocumentLabel = 1129,
        DocumentBrowse = 1035,
        NewViewCombo = 1019,
        CreateViewCombo = 1022,
        SaveViewsCombo = 1045,
    };
    COptionsViewsPage();

    SOptionsViews& Values() { return m_values; }
    QComboBox* Combo(int id) const;
    void FillViewCombos();
    void BrowseTemplateFolder();
    void BrowseDocumentFolder();

    // Asks for a folder (title, starting folder); empty when cancelled. The
    // program shows the folder dialog; tests answer themselves.
    using FolderPrompt = std::function<QString(const QString& title, const QString& start)>;
    [[nodiscard]] static FolderPrompt* SetFolderPrompt(FolderPrompt* prompt);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    SOptionsViews m_values;
};

// "Options": one page, "File Locations".
class COptionsSheet : public CPropertySheet
{
public:
    explicit COptionsSheet(QWidget* parent = nullptr);
    COptionsViewsPage& ViewsPage() { return m_views; }

private:
    COptionsViewsPage m_views;
};

// Runs the sheet on the settings; true, with them changed, after OK.
bool RunOptionsSheet(SOptionsViews& values, QWidget* parent);
// Runs a prepared sheet (QDialog::Accepted or Rejected); tests fill it in.
using OptionsSheetRunner = std::function<int(COptionsSheet&)>;
[[nodiscard]] OptionsSheetRunner* SetOptionsSheetRunner(OptionsSheetRunner* runner);
