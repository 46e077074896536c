#pragma once

#include <QAbstractSpinBox>

#include <functional>

class CTextWindow;

// An edit with up and down arrows whose steps go through one of the
// program's formatters instead of a number of Qt's own: the stepper reads
// the text, adds the steps (up is +1) and writes the formatted result, as
// `CNumberFormat::StepPercentEdit` or `CCurrencyFormat::StepMoneyEdit` do.
// The text itself is free: it is validated by the dialog's data exchange,
// never by the spin box.
//
// Example: a % Complete edit showing "95%" stepped up six times shows "100%"
// with a stepper clamping to 0-100.
class CStepEdit : public QAbstractSpinBox
{
public:
    using Stepper = std::function<void(CTextWindow& edit, int steps)>;

    explicit CStepEdit(QWidget* parent = nullptr);

    void SetStepper(Stepper stepper) { m_stepper = std::move(stepper); }
    QString Text() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    Stepper m_stepper;
};
