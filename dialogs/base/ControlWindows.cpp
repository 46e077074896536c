/*
 * Lets dialog code read and write Qt widgets through the window interfaces by forwarding each call
 * to the wrapped widget. The wrappers hold nothing but a pointer they do not own, so the widget
 * must outlive them. An index outside the list is answered with an empty text, -1, null or false
 * when reading, and a write to it clears the selection or does nothing.
 */
#include "dialogs/base/ControlWindows.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

// Tries one widget class after another. Check boxes, radio buttons and push buttons all come under
// QAbstractButton. A null widget fails every cast and reads as empty.
QString CWidgetText::GetWindowText() const
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(m_widget))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(m_widget))
        return label->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(m_widget))
        return spin->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(m_widget))
        return plain->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(m_widget))
        return combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(m_widget))
        return button->text();
    return {};
}

void CWidgetText::SetWindowText(const QString& text)
{
    // Writing this way makes a line edit emit textChanged but not textEdited, so code listening
    // for typing is not set off by the program's own writes.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(m_widget))
        label->setText(text);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(m_widget)) {
        // A spin box's edit is reached only through the box; its own
        // validation never changes what the program writes.
        if (QLineEdit* inner = spin->findChild<QLineEdit*>())
            inner->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        // A fixed list can show only its own entries: a text that matches none makes findText
        // return -1, which clears the selection.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        button->setText(text);
}

int CWidgetCombo::GetCount() const
{
    return m_combo->count();
}

QString CWidgetCombo::GetItemText(int index) const
{
    return index >= 0 && index < m_combo->count() ? m_combo->itemText(index) : QString();
}

// The answer -1 means no such entry as well as an entry without data, so -1 is no usable number
// for an entry. Data that is set but does not convert to a number reads as 0.
long long CWidgetCombo::GetItemData(int index) const
{
    if (index < 0 || index >= m_combo->count())
        return -1;
    const QVariant data = m_combo->itemData(index);
    return data.isValid() ? data.toLongLong() : -1;
}

void CWidgetCombo::SetCurSel(int index)
{
    m_combo->setCurrentIndex(index >= 0 && index < m_combo->count() ? index : -1);
}

int CWidgetCombo::GetCurSel() const
{
    // Text typed into an editable combo that matches no entry selects none.
    const int index = m_combo->currentIndex();
    // The current index of an editable combo can outlast typing. Example: entry 2 is "Days" and
    // the user shortens it to "Day"; currentIndex may still say 2, but the texts differ and the
    // answer is -1.
    if (m_combo->isEditable() && index >= 0 && m_combo->currentText() != m_combo->itemText(index))
        return -1;
    return index;
}

QString CWidgetCombo::GetSelectedText() const
{
    return m_combo->currentText();
}

CheckState CWidgetCheck::GetCheck() const
{
    switch (m_check->checkState()) {
    case Qt::Checked:
        return CheckState::Checked;
    case Qt::PartiallyChecked:
        return CheckState::Mixed;
    default:
        return CheckState::Unchecked;
    }
}

void CWidgetCheck::SetCheck(CheckState state)
{
    // A two-state box asked for Mixed takes the other branch and becomes checked, since Mixed is
    // not Unchecked. Handing it PartiallyChecked would make Qt turn it into a three-state box.
    if (state == CheckState::Mixed && m_check->isTristate())
        m_check->setCheckState(Qt::PartiallyChecked);
    else
        m_check->setCheckState(state != CheckState::Unchecked ? Qt::Checked : Qt::Unchecked);
}

bool CWidgetCheck::IsThreeState() const
{
    return m_check->isTristate();
}

void CWidgetCheck::SetThreeState(bool threeState)
{
    m_check->setTristate(threeState);
}

void CWidgetCheckList::SetRedraw(bool redraw)
{
    // Switched off while a long list is filled, this spares a repaint per item; the caller has to
    // switch it on again.
    m_list->setUpdatesEnabled(redraw);
}

void CWidgetCheckList::ResetContent()
{
    // Deletes the items, but not the records their stored pointers refer to.
    m_list->clear();
}

int CWidgetCheckList::AddString(const QString& text)
{
    // Naming the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(text, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws the check box only once a state is set; the checkable flag alone shows none.
    item->setCheckState(Qt::Unchecked);
    return m_list->count() - 1;
}

int CWidgetCheckList::GetCount() const
{
    return m_list->count();
}

QString CWidgetCheckList::GetText(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item != nullptr ? item->text() : QString();
}

void CWidgetCheckList::SetItemDataPtr(int index, const void* data)
{
    // Only the address is kept, as an integer. The record must stay alive for as long as someone
    // reads it back through GetItemDataPtr.
    if (QListWidgetItem* item = m_list->item(index))
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

const void* CWidgetCheckList::GetItemDataPtr(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    // An item with no pointer set yields an empty variant, whose value converts to 0 and so to
    // null.
    return item != nullptr ? reinterpret_cast<const void*>(item->data(Qt::UserRole).value<quintptr>())
                           : nullptr;
}

void CWidgetCheckList::SetCheck(int index, bool checked)
{
    if (QListWidgetItem* item = m_list->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CWidgetCheckList::GetCheck(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item != nullptr && item->checkState() == Qt::Checked;
}
