/*
 * Runs the Trace dialog on a copy of the settings and hands the copy back only when the dialog
 * ends as accepted, be it by OK or by Show All Tasks. The constructor builds and binds the
 * controls, and the exchange fills them on loading and reads them on saving. The showAll flag
 * tells the caller which of the two buttons ended the dialog. A request for Task Dependency is
 * only reported as missing and returns false.
 */
#include "dialogs/TraceDialog.h"

#include "dialogs/RangeChecks.h"
#include "platform/DataExchange.h"
#include "styles/ViewFormatDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CTraceDlg::CTraceDlg(const STraceSettings& settings, QWidget* parent)
    : CDataDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Trace"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Direction from selected tasks"), this);
    auto* directions = new QVBoxLayout(group);
    // The position of a text is the direction's number, 0 to 2, as the exchange stores and loads
    // it.
    const char* const texts[] = {"&Forwards", "&Backwards", "Forwards &and Backwards"};
    for (int i = 0; i < 3; ++i) {
        m_directions[i] = new QRadioButton(QString::fromLatin1(texts[i]), group);
        directions->addWidget(m_directions[i]);
    }
    layout->addWidget(group);
    m_critical = new QCheckBox(QStringLiteral("Trace only &critical tasks"), this);
    layout->addWidget(m_critical);
    auto* limitRow = new QHBoxLayout;
    m_limited = new QCheckBox(QStringLiteral("&Limit trace to"), this);
    m_limit = new QLineEdit(this);
    limitRow->addWidget(m_limited);
    limitRow->addWidget(m_limit);
    limitRow->addWidget(new QLabel(QStringLiteral("tasks forward or backward"), this));
    layout->addLayout(limitRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* showAll = buttons->addButton(QStringLiteral("Show All Tasks"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &CTraceDlg::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &CTraceDlg::reject);
    QObject::connect(showAll, &QPushButton::clicked, this, [this] { ShowAllTasks(); });
    // The limit is typed only while it is on.
    QObject::connect(m_limited, &QCheckBox::toggled, m_limit, &QLineEdit::setEnabled);
    Bind(CriticalCheck, m_critical);
    Bind(LimitCheck, m_limited);
    Bind(LimitEdit, m_limit);
    Bind(ShowAllButton, showAll);
    // Only the Show All Tasks button may set the flag, so one carried in from the caller is
    // cleared before the dialog runs.
    m_settings.showAll = false;
}

void CTraceDlg::ShowAllTasks()
{
    // The other choices stay as they were: nothing typed is checked.
    m_settings.showAll = true;
    // The base class is called directly to skip the store that CDataDialog::accept runs first.
    QDialog::accept();
}

// The check box for the limit is exchanged before the edit because its new value decides whether
// the edit is read. Example: box on and "5" typed stores 5; box off leaves the former limit in
// place.
void CTraceDlg::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        for (int i = 0; i < 3; ++i)
            if (m_directions[i]->isChecked())
                m_settings.direction = i;
    } else {
        // An index outside 0 to 2 would reach past the array, so 3 or more checks the last button
        // and a negative one the first.
        m_directions[std::clamp(m_settings.direction, 0, 2)]->setChecked(true);
    }
    if (CCheckWindow* check = dx.CheckControl(CriticalCheck)) {
        if (dx.m_bSaveAndValidate)
            m_settings.criticalOnly = check->GetCheck() != 0;
        else
            check->SetCheck(m_settings.criticalOnly ? 1 : 0);
    }
    if (CCheckWindow* check = dx.CheckControl(LimitCheck)) {
        if (dx.m_bSaveAndValidate)
            m_settings.limited = check->GetCheck() != 0;
        else
            check->SetCheck(m_settings.limited ? 1 : 0);
    }
    // Needed besides the toggled connection, which stays silent when loading does not change the
    // box.
    if (!dx.m_bSaveAndValidate)
        m_limit->setEnabled(m_settings.limited);
    // The limit counts link steps: one at the least. It is checked only
    // while it is used, so a limit switched off never stands in the way.
    if (!dx.m_bSaveAndValidate || m_settings.limited)
        DDX_IntInRange(dx, LimitEdit, m_settings.limit, 1, kMaxLimit);
}

bool CProgramNetworkDialogs::EditTrace(STraceSettings& settings)
{
    CTraceDlg dialog(settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Settings();
    return true;
}

bool CProgramNetworkDialogs::EditDependency(SDependencyEdit&)
{
    ReportFormatDialogMissing(QStringLiteral("Task Dependency"));
    return false;
}
