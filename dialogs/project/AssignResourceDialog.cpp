/*
 * Edits a task's resource text through a list of checkable names. Opening the dialog splits the
 * text into entries and ticks each resource that an entry names; accepting it reads the ticks back
 * in the same order and lets Assign rewrite the text. RunAssignResourceDialog wraps this for
 * callers, running the dialog through a replaceable runner and handing back the text after OK.
 */
#include "dialogs/project/AssignResourceDialog.h"

#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

CInstalledHook<AssignResourceRunner> installedAssignRunner;

// The resource an entry names: the text before its units, blanks trimmed.
QString EntryName(const QString& entry)
{
    // The cut is at the first bracket: "Crane [50%]" gives "Crane " and then "Crane". An entry
    // without a bracket is its own name.
    const qsizetype bracket = entry.indexOf(QLatin1Char('['));
    return (bracket < 0 ? entry : entry.left(bracket)).trimmed();
}

QStringList SplitEntries(const QString& text, QChar separator)
{
    QStringList entries;
    // Blank pieces are dropped, so an empty text gives no entries and "A,,B" gives two.
    for (const QString& entry : text.split(separator))
        if (!entry.trimmed().isEmpty())
            entries.append(entry.trimmed());
    return entries;
}

} // namespace

CAssignResourceDlg::CAssignResourceDlg(const QStringList& resources, const QString& text, QChar separator,
                                       QWidget* parent)
    : CDataDialog(parent), m_resources(resources), m_text(text), m_separator(separator),
      m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Assign Resource"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAssignResourceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAssignResourceDlg::reject);
    Bind(List, m_list);
}

QString CAssignResourceDlg::Assign(const QStringList& resources, const std::vector<bool>& checked,
                                   const QString& text, QChar separator)
{
    QStringList entries = SplitEntries(text, separator);
    // Each resource is looked up in the current entries, so earlier removals and additions count.
    // A resource without a matching flag is left alone. An entry that is already listed and still
    // ticked keeps its place and its units.
    for (qsizetype i = 0; i < resources.size() && std::size_t(i) < checked.size(); ++i) {
        const auto listed =
            std::find_if(entries.begin(), entries.end(),
                         [&resources, i](const QString& entry) { return EntryName(entry) == resources[i]; });
        if (!checked[std::size_t(i)] && listed != entries.end())
            entries.erase(listed);
        else if (checked[std::size_t(i)] && listed == entries.end())
            entries.append(resources[i]);
    }
    return entries.join(separator); // as the program shows assignments
}

void CAssignResourceDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        const QStringList entries = SplitEntries(m_text, m_separator);
        m_list->clear();
        for (const QString& name : m_resources) {
            // Row i must stay resource i, because the save pairs ticks with names by position. The
            // two leading blanks are display only and are not read back.
            auto* item = new QListWidgetItem(QStringLiteral("  ") + name, m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool listed = std::any_of(entries.begin(), entries.end(), [&name](const QString& entry) {
                return EntryName(entry) == name;
            });
            item->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    std::vector<bool> checked;
    for (int i = 0; i < m_list->count(); ++i)
        checked.push_back(m_list->item(i)->checkState() == Qt::Checked);
    m_text = Assign(m_resources, checked, m_text, m_separator);
}

AssignResourceRunner* SetAssignResourceRunner(AssignResourceRunner* runner)
{
    return installedAssignRunner.Install(runner);
}

bool RunAssignResourceDialog(const QStringList& resources, QString& text, QChar separator, QWidget* parent)
{
    CAssignResourceDlg dialog(resources, text, separator, parent);
    if (installedAssignRunner.Call(&QDialog::exec, dialog) != QDialog::Accepted)
        return false;
    // The caller's text is written here alone, so leaving without OK keeps it as it was.
    text = dialog.Text();
    return true;
}
