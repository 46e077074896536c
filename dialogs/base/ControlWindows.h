#pragma once

#include "platform/CheckState.h"
#include "platform/DataExchange.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QWidget;

// The text of any text-bearing widget as dialog code reads and writes it:
// line edits, labels, buttons, spin-box edits, plain-text edits and the
// edit part of a combo box. A widget without a text reads as empty.
class CWidgetText : public CTextWindow
{
public:
    explicit CWidgetText(QWidget* widget) : m_widget(widget) {}
    QString GetWindowText() const override;
    void SetWindowText(const QString& text) override;

private:
    QWidget* m_widget; // not owned
};

// A combo box as dialog code uses it; an entry's number is its item data
// (-1 where none is set).
class CWidgetCombo : public CComboWindow
{
public:
    explicit CWidgetCombo(QComboBox* combo) : m_combo(combo) {}
    int GetCount() const override;
    QString GetItemText(int index) const override;
    long long GetItemData(int index) const override;
    void SetCurSel(int index) override;
    int GetCurSel() const override;
    QString GetSelectedText() const override;

private:
    QComboBox* m_combo; // not owned
};

// A check box; only a three-state box takes the mixed state.
class CWidgetCheck : public CCheckWindow
{
public:
    explicit CWidgetCheck(QCheckBox* check) : m_check(check) {}
    CheckState GetCheck() const override;
    void SetCheck(CheckState state) override;
    bool IsThreeState() const override;
    void SetThreeState(bool threeState) override;

private:
    QCheckBox* m_check; // not owned
};

// A list of check boxes: one checkable item per string; an item's record
// is a pointer kept with it.
class CWidgetCheckList : public CCheckListWindow
{
public:
    explicit CWidgetCheckList(QListWidget* list) : m_list(list) {}
    void SetRedraw(bool redraw) override;
    void ResetContent() override;
    int AddString(const QString& text) override;
    int GetCount() const override;
    QString GetText(int index) const override;
    void SetItemDataPtr(int index, const void* data) override;
    const void* GetItemDataPtr(int index) const override;
    void SetCheck(int index, bool checked) override;
    bool GetCheck(int index) const override;

private:
    QListWidget* m_list; // not owned
};
