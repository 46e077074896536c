/*
 * Shows a modal form for the web export's settings and hands the caller checked values. Run fills
 * the form through Load, executes it and copies the result out through Store. Save leads to
 * accept, which tries Store on scratch options and lets the window close only when the values
 * pass, so a complaint leaves the form open with what was typed. The caller's options change only
 * after an accepted form has passed the check a second time.
 */
#include "charts/export/WebExportDialog.h"

#include "model/fields/FieldChooser.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QHBoxLayout* WithButton(QLineEdit* edit, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

// QFormLayout gives a label no buddy when the row's field is a layout, as it is with WithButton,
// and the mnemonic would then have nothing to focus. Setting the buddy here makes the label's
// shortcut reach the edit.
QLabel* BuddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

CWebExportForm::CWebExportForm(QWidget* parent)
    : QDialog(parent), m_template(new QLineEdit(this)), m_folder(new QLineEdit(this)),
      m_baseName(new QLineEdit(this)),
      m_thumbnail(new QCheckBox(QStringLiteral("Create &Thumbnail Page"), this)),
      m_launch(new QCheckBox(QStringLiteral("&Launch browser after saving"), this))
{
    setWindowTitle(QStringLiteral("Save Web Pages"));
    auto* browseTemplate = new QPushButton(QStringLiteral("&Browse..."), this);
    auto* browseFolder = new QPushButton(QStringLiteral("B&rowse..."), this);
    auto* form = new QFormLayout(this);
    form->addRow(BuddyLabel(QStringLiteral("&HTML Template File:"), m_template),
                 WithButton(m_template, browseTemplate));
    form->addRow(BuddyLabel(QStringLiteral("&Save to Folder:"), m_folder),
                 WithButton(m_folder, browseFolder));
    form->addRow(QStringLiteral("Base &Filename:"), m_baseName);
    form->addRow(QString(), m_thumbnail);
    form->addRow(QString(), m_launch);
    auto* group = new QGroupBox(QStringLiteral("Task specific information"), this);
    auto* fields = new QFormLayout(group);
    std::vector<SFieldChoice> choices;
    FillFieldCombo(choices, SFieldChooserOptions{}, nullptr);
    const char* labels[] = {"Hyperlin&k :", "T&ooltip:", "St&atus bar:"};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = new QComboBox(group);
        // Each entry carries its field number as item data, -1 for no field, so Load and Store go
        // by that number and not by the position in the list.
        m_fields[i]->addItem(QStringLiteral("(None)"), -1);
        for (const SFieldChoice& choice : choices)
            m_fields[i]->addItem(choice.title, choice.field);
        fields->addRow(QString::fromLatin1(labels[i]), m_fields[i]);
    }
    form->addRow(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QObject::connect(browseTemplate, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Choose HTML Template"), m_template->text(),
                                         QStringLiteral("HTML Files (*.htm *.html);;All Files (*)"));
        if (!path.isEmpty())
            m_template->setText(path);
    });
    QObject::connect(browseFolder, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Choose Output Folder"), m_folder->text());
        if (!path.isEmpty())
            m_folder->setText(path);
    });
}

void CWebExportForm::Load(const SWebExportOptions& options)
{
    m_template->setText(options.templatePath);
    m_folder->setText(options.folder);
    m_baseName->setText(options.baseName);
    m_thumbnail->setChecked(options.thumbnail);
    m_launch->setChecked(options.launchBrowser);
    // findData gives -1 for a field the list does not offer; max turns that into row 0, "(None)",
    // and a later Store returns -1 for it.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setCurrentIndex(std::max(0, m_fields[i]->findData(options.fields[i])));
}

bool CWebExportForm::Store(SWebExportOptions& options)
{
    // CheckWebExportOptions trims the base name in place, so it is given this copy. A complaint
    // leaves the caller's options untouched.
    SWebExportOptions values = options;
    values.templatePath = m_template->text().trimmed();
    values.folder = m_folder->text().trimmed();
    values.baseName = m_baseName->text();
    values.thumbnail = m_thumbnail->isChecked();
    values.launchBrowser = m_launch->isChecked();
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        values.fields[i] = m_fields[i]->currentData().toInt();
    const QString complaint = CheckWebExportOptions(values);
    if (!complaint.isEmpty()) {
        AfxMessageBox(complaint, MB::OK | MB::ICONWARNING);
        return false;
    }
    options = values;
    return true;
}

void CWebExportForm::accept()
{
    // The values stored here are thrown away: only the verdict counts, and Run fetches the real
    // ones once the form has closed.
    SWebExportOptions check;
    if (Store(check))
        QDialog::accept();
}

bool CQtWebExportDialog::Run(SWebExportOptions& options)
{
    CWebExportForm form(QApplication::activeWindow());
    form.Load(options);
    // A cancelled form is never stored. Because Store checks again, a folder removed since the
    // click still ends in a complaint and false.
    return form.exec() == QDialog::Accepted && form.Store(options);
}
