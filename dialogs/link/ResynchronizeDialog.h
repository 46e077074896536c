#pragma once

#include "dialogs/base/DataDialog.h"

#include <QString>

#include <functional>

class CDocument;
class QButtonGroup;
class QLabel;
class QRadioButton;

// "Resynchronize VOK Chart": a linked chart's plan file is no longer where
// the link says. The user closes the chart (0, after the usual question
// about saving it), re-opens the plan (1) or points the link at a renamed
// plan (2, chosen in an open-file dialog; cancelling it keeps this dialog
// open). No choice is made at first.
class CResynchronizeDlg : public CDataDialog
{
public:
    enum { kClose = 0, kReactivate = 1, kRenamed = 2 };
    static constexpr int kFirstChoiceId = 1000, kMessageId = 1117;

    explicit CResynchronizeDlg(QWidget* parent = nullptr);

    void SetChartName(const QString& name) { m_chartName = name; }
    void SetPlanPath(const QString& path) { m_planPath = path; }
    void SetNewPlanPath(const QString& path) { m_newPlanPath = path; }
    void SetDocument(CDocument* document) { m_document = document; }
    int Choice() const { return m_choice; }
    const QString& NewPlanPath() const { return m_newPlanPath; }

    // The open-file dialog of the renamed choice: (title, filter, default
    // extension, starting path, chosen path); false when cancelled. A
    // QFileDialog unless a test installs its own.
    using FileChooser = std::function<bool(const QString& title, const QString& filter,
                                           const QString& extension, const QString& start, QString& chosen)>;
    [[nodiscard]] static FileChooser* SetFileChooser(FileChooser* chooser);

    QLabel* MessageLabel() const { return m_message; }
    QRadioButton* ChoiceButton(int choice) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnOK() override;

private:
    QString m_chartName;
    QString m_planPath;
    QString m_newPlanPath;
    CDocument* m_document = nullptr;
    int m_choice = -1;
    QLabel* m_message = nullptr;
    QButtonGroup* m_choices = nullptr;
};
