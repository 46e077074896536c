/*
 * Shows the Trace and Task Dependency dialogs on copies of the caller's records and writes a
 * record back only when its dialog ends as accepted. The constructors build the widgets and bind
 * controls to ids; DoDataExchange then moves the values, into the controls when loading and into
 * the copy when saving. The direction buttons and the type list are reached through their own
 * pointers instead of ids.
 */
#include "dialogs/NetworkChartDialogs.h"

#include "dialogs/RangeChecks.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "platform/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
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
    // The order gives the direction its numbers: 0 is forwards, 1 backwards and 2 both. The
    // exchange stores the index of the checked button, so reordering the texts would change what a
    // stored direction means.
    const char* const texts[] = {"&Forwards", "&Backwards", "Forwards &and Backwards"};
    for (int i = 0; i < 3; ++i) {
        // The group box as common parent makes the buttons exclude each other.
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
    // A button with the action role makes the button box emit neither accepted nor rejected, so
    // its click needs the connection of its own below.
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
    // The incoming settings may still carry the flag; without this reset a plain OK would also end
    // as Show All Tasks.
    m_settings.showAll = false;
}

void CTraceDlg::ShowAllTasks()
{
    // The other choices stay as they were: nothing typed is checked.
    m_settings.showAll = true;
    // QDialog's own accept bypasses CDataDialog::accept, which would store the controls first.
    // EditTrace still sees Accepted and copies the settings back.
    QDialog::accept();
}

// Saving reads the limit's check box before the limit itself, since the fresh value of limited
// decides whether the edit is exchanged at all. Example: with the box cleared and "two" typed, the
// edit is skipped and m_settings.limit keeps its former number.
void CTraceDlg::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        for (int i = 0; i < 3; ++i)
            if (m_directions[i]->isChecked())
                m_settings.direction = i;
    } else {
        // The clamp keeps the array index valid for a stored direction out of range: 7 checks the
        // last button, -1 the first.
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
    // The toggled signal comes only with a change. Loading an unlimited trace into a box that is
    // already clear sends none, so the edit would stay enabled without this.
    if (!dx.m_bSaveAndValidate)
        m_limit->setEnabled(m_settings.limited);
    // The limit counts link steps: one at the least. It is checked only
    // while it is used, so a limit switched off never stands in the way.
    if (!dx.m_bSaveAndValidate || m_settings.limited)
        DDX_IntInRange(dx, LimitEdit, m_settings.limit, 1, kMaxLimit);
}

// True stands for OK and for Show All Tasks alike; the caller tells them apart by
// settings.showAll.
bool CProgramNetworkDialogs::EditTrace(STraceSettings& settings)
{
    CTraceDlg dialog(settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Settings();
    return true;
}

// --- Task Dependency --------------------------------------------------------------------

const char* const CTaskDependencyDlg::kTypeTexts[5] = {
    "Finish-to-Start (FS)", "Start-to-Start (SS)", "Finish-to-Finish (FF)", "Start-to-Finish (SF)", "(None)"};

// Gives the row of a link type in kTypeTexts. A type that matches no case shows as row 0,
// Finish-to-Start.
int CTaskDependencyDlg::ChoiceOfType(int type)
{
    switch (type) {
    case LinkType::StartToStart:
        return 1;
    case LinkType::FinishToFinish:
        return 2;
    case LinkType::StartToFinish:
        return 3;
    default:
        return 0;
    }
}

// The inverse of ChoiceOfType for rows 0 to 3, so kTypes must keep the order of kTypeTexts. Every
// other choice gives Finish-to-Start, also -1 for no selection and 4 for "(None)"; a caller
// therefore has to test for removal first, as DoDataExchange does.
int CTaskDependencyDlg::TypeOfChoice(int choice)
{
    constexpr int kTypes[] = {LinkType::FinishToStart, LinkType::StartToStart, LinkType::FinishToFinish,
                              LinkType::StartToFinish};
    return choice >= 0 && choice < 4 ? kTypes[choice] : LinkType::FinishToStart;
}

CTaskDependencyDlg::CTaskDependencyDlg(const SDependencyEdit& link, QWidget* parent)
    : CDataDialog(parent), m_link(link)
{
    setWindowTitle(QStringLiteral("Task Dependency"));
    auto* layout = new QGridLayout(this);
    auto* from = new QLabel(this);
    auto* to = new QLabel(this);
    m_type = new QComboBox(this);
    // The rows take their numbers from this order, with "(None)" last as row 4, the number the
    // exchange tests for.
    for (const char* text : kTypeTexts)
        m_type->addItem(QString::fromLatin1(text));
    auto* lag = new QLineEdit(this);
    layout->addWidget(new QLabel(QStringLiteral("From:"), this), 0, 0);
    layout->addWidget(from, 0, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
    layout->addWidget(to, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("&Type:"), this), 2, 0);
    layout->addWidget(m_type, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("&Lag:"), this), 2, 2);
    layout->addWidget(lag, 2, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons, 3, 0, 1, 4);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &CTaskDependencyDlg::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &CTaskDependencyDlg::reject);
    Bind(FromLabel, from);
    Bind(ToLabel, to);
    Bind(LagEdit, lag);
}

// Saving settles the type list before the lag, because a removal decides whether the lag is read.
// Without a format the lag is neither shown nor read, and m_link.lag stays as it came in.
void CTaskDependencyDlg::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        if (CTextWindow* from = dx.Control(FromLabel))
            from->SetWindowText(m_link.predecessorText);
        if (CTextWindow* to = dx.Control(ToLabel))
            to->SetWindowText(m_link.successorText);
        // The remove flag wins over the type: a link marked for removal shows row 4 whatever type
        // it holds.
        m_type->setCurrentIndex(m_link.remove ? 4 : ChoiceOfType(m_link.type));
    } else {
        const int choice = m_type->currentIndex();
        // Row 4 has no link type of its own, so a removal leaves m_link.type at its former value.
        m_link.remove = choice == 4;
        if (!m_link.remove)
            m_link.type = TypeOfChoice(choice);
    }
    // A removed link keeps no lag: nothing typed there is checked.
    if (m_link.format != nullptr && !(dx.m_bSaveAndValidate && m_link.remove)) {
        const int days = CPackedDuration(0, DurationUnit::Days).Packed();
        m_link.format->DDX_Duration(dx, LagEdit, m_link.lag, days, true, true, false);
    }
}

// Choosing "(None)" and OK also returns true. The removal shows only in link.remove, while type
// and lag still hold their former values.
bool CProgramNetworkDialogs::EditDependency(SDependencyEdit& link)
{
    CTaskDependencyDlg dialog(link);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    link = dialog.Link();
    return true;
}
