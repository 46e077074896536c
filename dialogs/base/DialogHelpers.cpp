/*
 * Builds the buttons, radio groups and step edits of the dialogs and copies values between
 * controls and record variables. The exchange functions take their direction from
 * m_bSaveAndValidate, so one call per control serves both loading and storing. Controls made here
 * belong to their Qt parent, and callers keep only plain pointers.
 */
#include "dialogs/base/DialogHelpers.h"

#include "dialogs/base/DataDialog.h"
#include "dialogs/controls/StepEdit.h"
#include "platform/DataExchange.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

QDialogButtonBox* AddCommandButtons(CDataDialog& dialog, QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout.addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &CDataDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &CDataDialog::reject);
    return buttons;
}

QAbstractButton* AddEndingButton(CDataDialog& dialog, QDialogButtonBox& buttons, const QString& text,
                                 bool& flag)
{
    // ActionRole makes the button box emit neither accepted nor rejected, so the lambda ends the
    // dialog itself. The flag is captured by reference and must live as long as the button can be
    // clicked. It is set before accept so that code running in there already sees it.
    QPushButton* button = buttons.addButton(text, QDialogButtonBox::ActionRole);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &flag] {
        flag = true;
        dialog.accept();
        // A refused value keeps the dialog open: the flag must not stick.
        if (dialog.isVisible())
            flag = false;
    });
    return button;
}

QButtonGroup* AddRadioGroup(QWidget& parent, QBoxLayout& layout, const QStringList& texts)
{
    auto* group = new QButtonGroup(&parent);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], &parent);
        // The explicit id makes checkedId return the text's position; ids that Qt assigns itself
        // start at -2 and run downwards.
        group->addButton(radio, int(i));
        layout.addWidget(radio);
    }
    return group;
}

void ExchangeRadio(const CDataExchange& dx, QButtonGroup& group, int& choice)
{
    if (dx.m_bSaveAndValidate) {
        choice = group.checkedId();
        return;
    }
    group.setExclusive(false); // lets "none" clear a checked button
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == choice);
    group.setExclusive(true);
}

void ExchangeCheck(const CDataExchange& dx, QCheckBox& check, bool& value)
{
    if (dx.m_bSaveAndValidate)
        value = check.isChecked();
    else
        check.setChecked(value);
}

CStepEdit* MakeCountEdit(QWidget& parent, int min, int max)
{
    auto* edit = new CStepEdit(&parent);
    edit->SetStepper([min, max](CTextWindow& text, int steps) {
        // In 64 bits: a range may end at the largest int.
        bool ok = false;
        const long long value = text.GetWindowText().trimmed().toLongLong(&ok);
        // Starting one step outside the range makes the first step land on its end: with 0 to 10
        // and the text "abc", up gives -1 + 1 = 0 and down gives 11 - 1 = 10.
        const long long from = ok ? value : (steps > 0 ? min - 1LL : max + 1LL);
        text.SetWindowText(QString::number(std::clamp(from + steps, (long long)min, (long long)max)));
    });
    return edit;
}

QLineEdit* LineEditOf(CStepEdit& edit)
{
    return edit.findChild<QLineEdit*>();
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index)
{
    CComboWindow* combo = dx.ComboControl(id);
    if (combo == nullptr)
        return;
    if (dx.m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index >= 0 && index < combo->GetCount() ? index : -1);
}
