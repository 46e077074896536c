#pragma once

#include "charts/export/PictureExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The "Save Picture" window: file name with "Browse...", file type, colour
// mode ("Automatic", "Grayscale", "Black & White"), "Transparent" and the
// scale (5 to 200 percent). A name ending in another type's extension
// ("chart.png" while the type says JPEG) takes that type, and a type chosen
// after the name gives the name its extension, so that the file's name and
// what is written in it agree. Load fills it from options; Store checks and
// takes the answers back, false (with the reason shown) when they cannot be
// taken.
class CSavePictureForm : public QDialog
{
public:
    explicit CSavePictureForm(QWidget* parent = nullptr);

    void Load(const SPictureOptions& options);
    bool Store(SPictureOptions& options);

    QLineEdit* FileEdit() const { return m_file; }
    QComboBox* TypeCombo() const { return m_type; }
    QComboBox* ColourCombo() const { return m_colour; }
    QCheckBox* TransparentCheck() const { return m_transparent; }
    QSpinBox* ScaleSpin() const { return m_scale; }

    void accept() override;

private:
    void Browse();
    void TypeChanged();
    void FollowName();
    void NameTheType();

    QLineEdit* m_file;
    QComboBox* m_type;
    QComboBox* m_colour;
    QCheckBox* m_transparent;
    QSpinBox* m_scale;
    QString m_folder;
};

// The program's own dialog behind SavePictureDialog().
class CQtSavePictureDialog : public CSavePictureDialog
{
public:
    bool Run(SPictureOptions& options) override;
};
