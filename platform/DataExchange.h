#pragma once

#include "platform/CheckState.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <vector>
#include <utility>

// The text of one edit control, as dialog code reads and writes it. Widgets
// implement it in the program; tests use `CTextField`.
class CTextWindow
{
public:
    virtual ~CTextWindow() = default;
    virtual QString GetWindowText() const = 0;
    virtual void SetWindowText(const QString& text) = 0;
};

// A plain text holder standing for an edit control.
class CTextField : public CTextWindow
{
public:
    CTextField() = default;
    explicit CTextField(QString text) : m_text(std::move(text)) {}
    QString GetWindowText() const override { return m_text; }
    void SetWindowText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

// A combo box as dialog code uses it: a list of items, the selected item and
// the text in its edit part. Widgets implement it in the program; tests use
// `CComboField`.
class CComboWindow
{
public:
    virtual ~CComboWindow() = default;
    virtual int GetCount() const = 0;
    virtual QString GetItemText(int index) const = 0;
    // The number kept with an entry (a field id in field lists); -1 past the end.
    virtual long long GetItemData(int index) const = 0;
    // -1 selects nothing.
    virtual void SetCurSel(int index) = 0;
    virtual int GetCurSel() const = 0;
    // The selected item's text, or what was typed into the edit part.
    virtual QString GetSelectedText() const = 0;
};

// A list of items and a selection standing for a combo box.
class CComboField : public CComboWindow
{
public:
    CComboField() = default;
    explicit CComboField(QStringList items) : m_items(std::move(items)) {}
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    QString GetItemText(int index) const override { return m_items.value(index); }
    long long GetItemData(int index) const override
    {
        return index >= 0 && index < static_cast<int>(m_data.size()) ? m_data[static_cast<std::size_t>(index)] : -1;
    }
    // Appends an entry with its number.
    void AddItem(const QString& text, long long data)
    {
        m_data.resize(m_items.size(), -1);
        m_items.append(text);
        m_data.push_back(data);
    }
    void SetCurSel(int index) override
    {
        m_selected = index >= 0 && index < GetCount() ? index : -1;
        m_text = m_items.value(m_selected);
    }
    int GetCurSel() const override { return m_selected; }
    QString GetSelectedText() const override { return m_text; }
    // Typing into the edit part selects nothing.
    void TypeText(const QString& text)
    {
        m_selected = -1;
        m_text = text;
    }

private:
    QStringList m_items;
    std::vector<long long> m_data; // parallel to m_items where set
    int m_selected = -1;
    QString m_text;
};

// A check box; only a three-state box takes the mixed state.
class CCheckWindow
{
public:
    virtual ~CCheckWindow() = default;
    virtual CheckState GetCheck() const = 0;
    virtual void SetCheck(CheckState state) = 0;
    virtual bool IsThreeState() const = 0;
    virtual void SetThreeState(bool threeState) = 0;
};

// A check state standing for a check box.
class CCheckField : public CCheckWindow
{
public:
    CheckState GetCheck() const override { return m_state; }
    void SetCheck(CheckState state) override
    {
        m_state = state == CheckState::Mixed && !m_threeState ? CheckState::Checked : state;
    }
    bool IsThreeState() const override { return m_threeState; }
    void SetThreeState(bool threeState) override { m_threeState = threeState; }

private:
    CheckState m_state = CheckState::Unchecked;
    bool m_threeState = false;
};

// A colour picker as dialog code reads and writes it: a colour value with
// red in the low byte (model/format/Colors.h tells its special values).
class CColorWindow
{
public:
    virtual ~CColorWindow() = default;
    virtual quint32 GetColour() const = 0;
    virtual void SetColour(quint32 colour) = 0;
};

// A colour standing for a colour picker.
class CColorField : public CColorWindow
{
public:
    quint32 GetColour() const override { return m_colour; }
    void SetColour(quint32 colour) override { m_colour = colour; }

private:
    quint32 m_colour = 0;
};

// A list box whose items each carry a check box and a pointer to the
// record the item stands for (not owned). Widgets implement it in the
// program; tests use `CCheckListField`.
class CCheckListWindow
{
public:
    virtual ~CCheckListWindow() = default;
    // Off while a list is refilled, so that it is drawn once.
    virtual void SetRedraw(bool redraw) = 0;
    virtual void ResetContent() = 0;
    // Appends an item; its index.
    virtual int AddString(const QString& text) = 0;
    virtual int GetCount() const = 0;
    virtual QString GetText(int index) const = 0;
    virtual void SetItemDataPtr(int index, const void* data) = 0;
    // Null past the end.
    virtual const void* GetItemDataPtr(int index) const = 0;
    virtual void SetCheck(int index, bool checked) = 0;
    virtual bool GetCheck(int index) const = 0;
};

// Items, their records and check states standing for a check list box.
class CCheckListField : public CCheckListWindow
{
public:
    void SetRedraw(bool redraw) override { m_redraw = redraw; }
    bool IsRedrawOn() const { return m_redraw; }
    void ResetContent() override { m_items.clear(); }
    int AddString(const QString& text) override
    {
        m_items.push_back({text, nullptr, false});
        return GetCount() - 1;
    }
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    QString GetText(int index) const override { return IsItem(index) ? Item(index).text : QString(); }
    void SetItemDataPtr(int index, const void* data) override
    {
        if (IsItem(index))
            Item(index).data = data;
    }
    const void* GetItemDataPtr(int index) const override { return IsItem(index) ? Item(index).data : nullptr; }
    void SetCheck(int index, bool checked) override
    {
        if (IsItem(index))
            Item(index).checked = checked;
    }
    bool GetCheck(int index) const override { return IsItem(index) && Item(index).checked; }

private:
    struct Entry
    {
        QString text;
        const void* data; // not owned
        bool checked;
    };
    bool IsItem(int index) const { return index >= 0 && index < GetCount(); }
    Entry& Item(int index) { return m_items[static_cast<std::size_t>(index)]; }
    const Entry& Item(int index) const { return m_items[static_cast<std::size_t>(index)]; }

    std::vector<Entry> m_items;
    bool m_redraw = true;
};

// Reads a window text cut to at most maxChars characters (the program's
// window reads take at most 64).
QString ReadWindowText(const CTextWindow& window, int maxChars = 64);

// One data exchange between a dialog's record and its controls: loading
// (record to controls) or saving (controls to record, with validation). A
// failed validation shows its message, names the control and fails the
// exchange; the dialog then stays open with that control focused.
class CDataExchange
{
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    // Controls by id (not owned).
    void AddControl(int id, CTextWindow* window) { m_controls[id] = window; }
    void AddControl(int id, CComboWindow* combo) { m_combos[id] = combo; }
    void AddControl(int id, CCheckWindow* check) { m_checks[id] = check; }
    void AddControl(int id, CColorWindow* colour) { m_colours[id] = colour; }
    // The control of an id, or nullptr.
    CTextWindow* Control(int id) const;
    CComboWindow* ComboControl(int id) const;
    CCheckWindow* CheckControl(int id) const;
    CColorWindow* ColorControl(int id) const;

    // Marks the exchange failed at the control.
    void Fail(int id)
    {
        if (!m_failed) {
            m_failed = true;
            m_failedId = id;
        }
    }
    // Shows the string-table message of a value that cannot be taken (its
    // number the box's help topic), then fails the exchange at the control.
    enum class MessageIcon { None, Warning };
    void Fail(int id, int messageId, MessageIcon icon = MessageIcon::None);
    bool Failed() const { return m_failed; }
    int FailedId() const { return m_failedId; }

    const bool m_bSaveAndValidate;

private:
    std::map<int, CTextWindow*> m_controls; // not owned
    std::map<int, CComboWindow*> m_combos;  // not owned
    std::map<int, CCheckWindow*> m_checks;  // not owned
    std::map<int, CColorWindow*> m_colours; // not owned
    bool m_failed = false;
    int m_failedId = 0;
};
