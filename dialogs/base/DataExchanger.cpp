/*
 * Ties control ids to widgets and runs the exchange over them. Bind wraps a widget in adapters
 * that live as long as its binding; UpdateData hands them to a fresh CDataExchange, lets
 * DoDataExchange move the values and focuses the refused control if there is one. A control has to
 * be bound before the first UpdateData that is to reach it.
 */
#include "dialogs/base/DataExchanger.h"

#include "dialogs/controls/PickerButton.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

CDataExchanger::~CDataExchanger() = default;

void CDataExchanger::Bind(int id, QWidget* control)
{
    Binding binding;
    binding.widget = control;
    binding.text = std::make_unique<CWidgetText>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        binding.combo = std::make_unique<CWidgetCombo>(combo);
    if (auto* check = qobject_cast<QCheckBox*>(control))
        binding.check = std::make_unique<CWidgetCheck>(check);
    // A colour control implements the interface itself, so this points at the widget and owns
    // nothing.
    binding.colour = dynamic_cast<CColorWindow*>(control);
    // The picker's notifications name it by the id it is bound to.
    if (auto* picker = qobject_cast<CPickerButton*>(control))
        picker->SetControlId(id);
    // Binding an id again replaces its earlier widget and adapters.
    m_bindings[id] = std::move(binding);
}

QWidget* CDataExchanger::Control(int id) const
{
    const auto it = m_bindings.find(id);
    return it == m_bindings.end() ? nullptr : it->second.widget;
}

bool CDataExchanger::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(saveAndValidate);
    for (auto& [id, binding] : m_bindings) {
        dx.AddControl(id, binding.text.get());
        if (binding.combo)
            dx.AddControl(id, binding.combo.get());
        if (binding.check)
            dx.AddControl(id, binding.check.get());
        if (binding.colour)
            dx.AddControl(id, binding.colour);
    }
    DoDataExchange(dx);
    // Id 0 stands for no refusal, so a control bound as 0 would never get the focus.
    m_refusedId = dx.Failed() ? dx.FailedId() : 0;
    if (dx.Failed())
        FocusRefusedControl();
    return !dx.Failed();
}

void CDataExchanger::FocusRefusedControl() const
{
    if (m_refusedId != 0)
        FocusControl(Control(m_refusedId));
}

void FocusControl(QWidget* control)
{
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // With the text selected, the next key typed replaces the refused value.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
}
