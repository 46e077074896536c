#pragma once

#include "dialogs/base/DataDialog.h"
#include "model/fields/FieldChooser.h"
#include "styles/SheetColumns.h"

#include <QString>
#include <QStringList>

#include <functional>

enum class SummaryDeletion : int;
enum class TraceDirection;

class CNumberFormat;
class CProjectData;
class CStepEdit;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The small dialogs that ask one question for a command of a view. The
// caller fills the public members, runs the dialog and, after OK, reads
// the members back; only the caller changes the chart. Numbers are checked
// against their ranges by the data exchange and refused with its message,
// the dialog staying open. Typing into a number selects the choice it
// belongs to; the edits' own signals fire only for the user's typing, so
// loading the dialog selects nothing.

// Runs a prepared dialog (QDialog::Accepted or Rejected): exec() unless a
// test installed its own runner.
int RunCommandDialog(CDataDialog& dialog);
using CommandDialogRunner = std::function<int(CDataDialog&)>;
[[nodiscard]] CommandDialogRunner* SetCommandDialogRunner(CommandDialogRunner* runner);

// "Go To": a task ID or a VOK code.
class CGoToDlg : public CDataDialog
{
public:
    enum : int { TextCtl = 1001 };
    explicit CGoToDlg(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_edit; }

    QString m_text;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QLineEdit* m_edit;
};

// "Trace": which way a trace runs from the current task, how far, and
// whether it keeps to critical tasks; "Show All Tasks" ends the trace.
class CTraceDlg : public CDataDialog
{
public:
    enum : int { CountCtl = 1002 };
    explicit CTraceDlg(QWidget* parent = nullptr);
    QAbstractButton* DirectionButton(TraceDirection direction) const;
    QCheckBox* CriticalCheck() const { return m_critical; }
    QCheckBox* LimitCheck() const { return m_limit; }
    CStepEdit* CountEdit() const { return m_countEdit; }
    QAbstractButton* ShowAllButton() const { return m_showAllButton; }

    int m_direction = -1; // the radio of a TraceDirection; -1 none chosen
    bool m_criticalOnly = false;
    bool m_limited = false;
    int m_count = 1; // 1-999 tasks
    bool m_showAll = false;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QButtonGroup* m_directions;
    QCheckBox* m_critical;
    QCheckBox* m_limit;
    CStepEdit* m_countEdit;
    QAbstractButton* m_showAllButton;
};

// "Zoom": a fixed percentage, a fit mode or a percentage of the user's own
// (10-400 %), as a ZoomChoice.
class CZoomDlg : public CDataDialog
{
public:
    enum : int { PercentCtl = 1003 };
    explicit CZoomDlg(QWidget* parent = nullptr);
    QAbstractButton* ChoiceButton(int choice) const;
    CStepEdit* PercentEdit() const { return m_percentEdit; }

    int m_choice = -1;
    int m_percent = 100;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QButtonGroup* m_choices;
    CStepEdit* m_percentEdit;
};

// "Planning Wizard": what deleting a summary task does (a SummaryDeletion:
// delete it with its subtasks, delete it and keep the subtasks, delete
// nothing).
class CPlanningWizardDlg : public CDataDialog
{
public:
    explicit CPlanningWizardDlg(const QString& taskName, QWidget* parent = nullptr);
    // The name as the texts show it: at most 40 characters, a longer one
    // cut to 40 with "..." after it.
    static QString ShownName(const QString& taskName);
    QLabel* Explanation() const { return m_explanation; }
    QAbstractButton* ChoiceButton(SummaryDeletion choice) const;

    int m_choice = -1; // the radio of a SummaryDeletion; -1 none chosen

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QLabel* m_explanation;
    QButtonGroup* m_choices;
};

// "Task Dependency": the type and lag of one link, or its removal. Types
// in list order: FS, SS, FF, SF, (None); the lag is a packed duration in
// the project's duration format, its default unit the project's.
class CTaskDependencyDlg : public CDataDialog
{
public:
    enum : int { TypeCtl = 1004, LagCtl = 1005, FromCtl = 1006, ToCtl = 1007 };
    static constexpr int kNone = 4;
    // The lag is shown, read and stepped through the plan's format, its
    // bare numbers in the plan's default duration unit.
    CTaskDependencyDlg(const CNumberFormat& format, int defaultUnit, QWidget* parent = nullptr);
    QComboBox* TypeCombo() const { return m_typeCombo; }
    CStepEdit* LagEdit() const { return m_lagEdit; }
    QAbstractButton* DeleteButton() const { return m_deleteButton; }
    // Dialog list index of a link type code and back; (None) for anything else.
    static int IndexOfLinkType(int type);
    static int LinkTypeOfIndex(int index);

    QString m_from;
    QString m_to;
    int m_type = 0; // list index
    int m_lag = 0;  // packed duration
    bool m_delete = false;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void EnableLag();

    const CNumberFormat& m_format;
    int m_defaultUnit;
    QComboBox* m_typeCombo;
    CStepEdit* m_lagEdit;
    QAbstractButton* m_deleteButton;
};

// "Column Definition": the field, title, format, alignments and width of
// a sheet column; "Best Fit" asks for the width to follow the content.
class CColumnDefinitionDlg : public CDataDialog
{
public:
    enum : int { FieldCtl = 1008, TitleCtl = 1009, FormatCtl = 1010, WidthCtl = 1011 };
    CColumnDefinitionDlg(const CProjectData& project, QWidget* parent = nullptr);
    QComboBox* FieldCombo() const { return m_fieldCombo; }
    QLineEdit* TitleEdit() const { return m_titleEdit; }
    QComboBox* FormatCombo() const { return m_formatCombo; }
    QComboBox* TitleAlignCombo() const { return m_titleAlignCombo; }
    QComboBox* DataAlignCombo() const { return m_dataAlignCombo; }
    CStepEdit* WidthEdit() const { return m_widthEdit; }
    QAbstractButton* BestFitButton() const { return m_bestFitButton; }

    SFieldChooserOptions m_fieldList; // which fields the field list offers
    int m_fieldId = 0;
    QString m_title;
    int m_formatIndex = 0;
    ColumnAlign m_titleAlign = ColumnAlign::Centre;
    ColumnAlign m_dataAlign = ColumnAlign::Right;
    int m_width = 100; // 1-999
    bool m_bestFit = false;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Fills the format list for a field; true when its kind (or, for a
    // value list, the list) differs from the one shown.
    bool FillFormats(int field);

    const CProjectData& m_project;
    QComboBox* m_fieldCombo;
    QLineEdit* m_titleEdit;
    QComboBox* m_formatCombo;
    QComboBox* m_titleAlignCombo;
    QComboBox* m_dataAlignCombo;
    CStepEdit* m_widthEdit;
    QAbstractButton* m_bestFitButton;
    int m_formatKind = -1;
    int m_formatSlot = -1;
};
