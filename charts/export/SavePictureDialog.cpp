/*
 * Asks for the file, type, colour, scale and transparency of a picture. Run loads the options into
 * a modal form, shows it, and stores the answers back only when it was accepted. While the form is
 * open, the file name and the type follow each other through signals, and the handlers compare
 * before they change anything so that the two do not chase each other. Type indexes are rows of
 * the filter table in PictureExport.
 */
#include "charts/export/SavePictureDialog.h"

#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

CSavePictureForm::CSavePictureForm(QWidget* parent)
    : QDialog(parent), m_file(new QLineEdit(this)), m_type(new QComboBox(this)),
      m_colour(new QComboBox(this)), m_transparent(new QCheckBox(QStringLiteral("Transparent"), this)),
      m_scale(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Save Picture"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    m_type->addItems(PictureFilterTexts());
    // The order must match the PictureColour values, because Load and Store use the index as the
    // colour mode.
    m_colour->addItems(
        {QStringLiteral("Automatic"), QStringLiteral("Grayscale"), QStringLiteral("Black & White")});
    m_scale->setRange(kMinPictureScale, kMaxPictureScale);
    m_scale->setSuffix(QStringLiteral(" %"));
    auto* form = new QFormLayout(this);
    auto* fileLabel = new QLabel(QStringLiteral("File &name:"), this);
    fileLabel->setBuddy(m_file);
    form->addRow(fileLabel, fileRow);
    form->addRow(QStringLiteral("Save as &type:"), m_type);
    form->addRow(QStringLiteral("&Color:"), m_colour);
    form->addRow(QStringLiteral("&Scale:"), m_scale);
    form->addRow(QString(), m_transparent);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QObject::connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    // currentIndexChanged and textChanged also fire for changes made by code, but activated only
    // for a choice by the user. So when FollowName sets the type, NameTheType does not run and the
    // typed name stays. When NameTheType rewrites the name, FollowName runs, finds the type
    // already right and stops.
    QObject::connect(m_type, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
    QObject::connect(m_file, &QLineEdit::textChanged, this, [this] { FollowName(); });
    QObject::connect(m_type, &QComboBox::activated, this, [this] { NameTheType(); });
}

void CSavePictureForm::Load(const SPictureOptions& options)
{
    const QFileInfo info(options.path);
    // An existing folder only sets the starting place and leaves the name empty. Any other path is
    // taken as a file, and its folder is kept for relative names.
    m_folder = info.isDir() ? options.path : info.absolutePath();
    m_file->setText(info.isDir() ? QString() : options.path);
    int count = 0;
    const SPictureFilter* filters = PictureFilters(count);
    // The type is searched for because its number is not its row. This comes after setText, which
    // may have moved the type through FollowName, so the type in the options wins.
    for (int i = 0; i < count; ++i)
        if (filters[i].type == options.type)
            m_type->setCurrentIndex(i);
    m_colour->setCurrentIndex(options.colourMode);
    m_scale->setValue(options.scale);
    m_transparent->setChecked(options.transparent);
    // Called directly because the index signal stays silent when the row does not change, as with
    // JPEG, which is row 0 from the start.
    TypeChanged();
}

bool CSavePictureForm::Store(SPictureOptions& options)
{
    QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please enter a file name."), MB::OK | MB::ICONWARNING);
        return false;
    }
    int count = 0;
    // The clamp keeps the pointer inside the table even when nothing is selected and the index is
    // -1.
    const SPictureFilter* filter = PictureFilters(count) + std::clamp(m_type->currentIndex(), 0, count - 1);
    // Only a name with no extension gets one: with PNG chosen, "chart" becomes "chart.png", while
    // "chart.v2" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(filter->extension);
    if (QFileInfo(path).isRelative())
        path = QDir(m_folder).filePath(path);
    const int scale = m_scale->value();
    if (scale < kMinPictureScale || scale > kMaxPictureScale) {
        AfxMessageBox(QStringLiteral("Please enter an integer between %1 and %2.")
                          .arg(kMinPictureScale)
                          .arg(kMaxPictureScale),
                      MB::OK | MB::ICONWARNING);
        return false;
    }
    options.path = path;
    options.type = filter->type;
    options.colourMode = m_colour->currentIndex();
    options.scale = scale;
    options.transparent = m_transparent->isChecked();
    return true;
}

// Stores into throwaway options just to check the input, so that after a message the form stays
// open. Run stores again into the caller's options once the form has closed.
void CSavePictureForm::accept()
{
    SPictureOptions check;
    if (Store(check))
        QDialog::accept();
}

void CSavePictureForm::TypeChanged()
{
    // Only PNG files keep a transparent background.
    int count = 0;
    const SPictureFilter* filters = PictureFilters(count);
    const int index = m_type->currentIndex();
    // Disabling leaves the check mark as it is, so the choice returns when the user switches back.
    m_transparent->setEnabled(
        index >= 0 && index < count &&
        (filters[index].type == PictureType::Png || filters[index].type == PictureType::Metafile));
}

void CSavePictureForm::FollowName()
{
    // A name typed with another type's extension takes that type, so that
    // "chart.png" never holds JPEG data.
    const int named = PictureFilterOfName(m_file->text().trimmed());
    // A half-typed extension such as "chart.pn" gives -1 and leaves the type alone.
    if (named >= 0 && named != m_type->currentIndex())
        m_type->setCurrentIndex(named);
}

void CSavePictureForm::NameTheType()
{
    // A type chosen after the name: the name's extension, when it names a
    // type, becomes the chosen one's.
    const QString name = m_file->text().trimmed();
    const int named = PictureFilterOfName(name);
    int count = 0;
    const SPictureFilter* filters = PictureFilters(count);
    const int index = m_type->currentIndex();
    if (named < 0 || named == index || index < 0 || index >= count)
        return;
    // With PNG chosen, "my.chart.jpeg" loses its last four characters and becomes "my.chart.png";
    // the dot is kept from the old name.
    const QString suffix = QFileInfo(name).suffix();
    m_file->setText(name.left(name.size() - suffix.size()) + QLatin1String(filters[index].extension));
}

void CSavePictureForm::Browse()
{
    int count = 0;
    const SPictureFilter* filters = PictureFilters(count);
    // Goes in as the filter shown first and comes back as the one the user picked, which is
    // matched by its text below.
    QString selected = PictureFilterTexts().value(m_type->currentIndex());
    const QString start = m_file->text().isEmpty() ? m_folder : m_file->text();
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"), start,
                                     PictureFilterTexts().join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    for (int i = 0; i < count; ++i)
        if (selected == QLatin1String(filters[i].text))
            m_type->setCurrentIndex(i);
    // The name's own extension decides last, as when it is typed.
    m_file->setText(path);
    FollowName();
}

bool CQtSavePictureDialog::Run(SPictureOptions& options)
{
    CSavePictureForm form(QApplication::activeWindow());
    form.Load(options);
    // Store runs only after acceptance, so Cancel leaves the caller's options untouched.
    return form.exec() == QDialog::Accepted && form.Store(options);
}
