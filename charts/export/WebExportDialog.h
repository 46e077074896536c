#pragma once

#include "charts/export/WebExport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The "Save Web Pages" window: the template, the output folder, the base
// name, "Create Thumbnail Page", "Launch browser after saving" and the task
// fields of each box's hyperlink, tooltip and status text. Store checks the
// values as CheckWebExportOptions does and shows the first complaint.
class CWebExportForm : public QDialog
{
public:
    explicit CWebExportForm(QWidget* parent = nullptr);

    void Load(const SWebExportOptions& options);
    bool Store(SWebExportOptions& options);
    void accept() override;

    QLineEdit* TemplateEdit() const { return m_template; }
    QLineEdit* FolderEdit() const { return m_folder; }
    QLineEdit* BaseNameEdit() const { return m_baseName; }
    QCheckBox* ThumbnailCheck() const { return m_thumbnail; }
    QCheckBox* LaunchCheck() const { return m_launch; }
    QComboBox* FieldCombo(int which) const { return m_fields[static_cast<std::size_t>(which)]; }

private:
    QLineEdit* m_template;
    QLineEdit* m_folder;
    QLineEdit* m_baseName;
    QCheckBox* m_thumbnail;
    QCheckBox* m_launch;
    std::array<QComboBox*, 3> m_fields{};
};

class CQtWebExportDialog : public CWebExportDialog
{
public:
    bool Run(SWebExportOptions& options) override;
};
