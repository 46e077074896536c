/*
 * Keeps one process-wide holder for the project dialogs, handing out either the installed set or a
 * fallback whose edits all end in one shared message and false.
 */
#include "document/ProjectDialogs.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"

namespace {

class CStandInProjectDialogs : public CProjectDialogs
{
public:
    bool EditFieldNames(CProjectDocument&) override { return SayProjectDialogIsNotThere("Field Names"); }
    bool EditBorderNames(CProjectDocument&) override { return SayProjectDialogIsNotThere("Border Names"); }
    bool EditRollups(CProjectDocument&) override { return SayProjectDialogIsNotThere("Rollup"); }
    bool EditCalendar(CProjectDocument&, CCalendar&) override
    {
        // The calendar passed in is left untouched, matching the false result.
        return SayProjectDialogIsNotThere("Calendar");
    }
};

CInstalledService<CProjectDialogs, CStandInProjectDialogs> g_projectDialogs;

} // namespace

CProjectDialogs& ProjectDialogs()
{
    return g_projectDialogs.Get();
}

CProjectDialogs* SetProjectDialogs(CProjectDialogs* dialogs)
{
    return g_projectDialogs.Install(dialogs);
}

QString ProjectDialogUnavailableText(const QString& dialog)
{
    // "Rollup" gives "The Rollup dialog is not available in this version."
    return QStringLiteral("The %1 dialog is not available in this version.").arg(dialog);
}

bool SayProjectDialogIsNotThere(const char* dialog)
{
    // The name is read as Latin-1, so UTF-8 text beyond ASCII would show garbled.
    AfxMessageBox(ProjectDialogUnavailableText(QString::fromLatin1(dialog)), MB::OK | MB::ICONINFORMATION);
    return false;
}
