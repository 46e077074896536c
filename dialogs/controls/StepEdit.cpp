#include "dialogs/controls/StepEdit.h"

#include "dialogs/base/ControlWindows.h"

#include <QLineEdit>

CStepEdit::CStepEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(true);
}

QString CStepEdit::Text() const
{
    return lineEdit()->text();
}

void CStepEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

void CStepEdit::stepBy(int steps)
{
    // Repeats the conditions of stepEnabled, because stepBy is public and can be called directly.
    if (!m_stepper || steps == 0 || !isEnabled() || isReadOnly())
        return;
    CWidgetText text(lineEdit());
    m_stepper(text, steps);
}

QAbstractSpinBox::StepEnabled CStepEdit::stepEnabled() const
{
    return m_stepper && isEnabled() && !isReadOnly() ? StepUpEnabled | StepDownEnabled : StepNone;
}
