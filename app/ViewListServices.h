#pragma once

#include "styles/ViewListShell.h"

#include <QString>
#include <QStringList>

struct CProgramSettings;

// The application as a document's view list sees it: the views-and-layouts
// folder, the dialogs of view files (starting where the last view or
// page-layout dialog ended, and remembering where this one ends), and the
// active chart window, which shows the kind of the current view. The
// application installs it while it runs.
class CAppViewListShell : public CViewListShell
{
public:
    explicit CAppViewListShell(CProgramSettings& settings) : m_settings(settings) {}

    QString GetTemplateFolder() override;
    bool ChooseViewFiles(const SViewFileDialog& dialog, QStringList& paths) override;
    bool ShowInActiveFrame(const CViewStyle& view) override;

private:
    CProgramSettings& m_settings; // the application's
};

// A filter text of names and patterns between bars as the file choosers
// take it: "VOK Views|*.vov|All Files|*.*||" gives "VOK Views (*.vov)" and
// "All Files (*)".
QStringList FileChooserFilters(const QString& filterText);
