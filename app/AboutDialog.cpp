/*
 * Builds the About box from the program's icon and file version information, then runs it through
 * a replaceable hook. ShowAboutBox constructs the dialog completely before handing it to the
 * installed runner, with QDialog::exec as the fallback, so a substitute runner sees the finished
 * widgets.
 */
#include "app/AboutDialog.h"

#include "app/FileVersionInfo.h"
#include "app/ProgramIcon.h"
#include "platform/InstalledHook.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

CInstalledHook<AboutDialogRunner> installedAboutRunner;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tessival"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AboutIcon"));
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    CFileVersionInfo info;
    // A failed read doesn't stop the box: the result goes to AboutVersionLine together with info,
    // which picks the text.
    const bool readable = info.Create();
    auto* version = new QLabel(AboutVersionLine(info, readable), this);
    version->setObjectName(QStringLiteral("AboutVersion"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* purpose =
        new QLabel(QStringLiteral("Project planning in work-breakdown and network charts."), this);
    auto* copyright = new QLabel(info.legalCopyright, this);
    copyright->setObjectName(QStringLiteral("AboutCopyright"));

    // Created without a parent; addLayout hands texts to top, and top to the dialog's own layout,
    // which then owns them.
    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(purpose);
    texts->addWidget(copyright);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAboutBox(QWidget* parent)
{
    CAboutDlg dialog(parent);
    // The dialog is a local, so a runner must not keep the reference after it returns.
    installedAboutRunner.Call(&QDialog::exec, dialog);
}

AboutDialogRunner* SetAboutDialogRunner(AboutDialogRunner* runner)
{
    return installedAboutRunner.Install(runner);
}
