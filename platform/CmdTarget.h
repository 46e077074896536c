#pragma once

#include "platform/CheckState.h"

#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

// The state an update handler gives a command: enabled, its check mark (a
// mixed mark for a choice that differs between the items it acts on), a
// radio mark and a text. Whoever shows the
// command (menu item, tool button, status pane) reads it back.
class CCmdUI
{
public:
    explicit CCmdUI(int id) : m_id(id) {}

    int Id() const { return m_id; }
    void Enable(bool on = true)
    {
        m_enabled = on;
        m_handled = true;
    }
    void SetCheck(CheckState check)
    {
        m_check = check;
        m_handled = true;
    }
    void SetCheck(bool checked = true) { SetCheck(CheckOf(checked)); }
    // A mark is a state, never a number.
    void SetCheck(int) = delete;
    void SetRadio(bool on = true) { SetCheck(on); }
    void SetText(const QString& text)
    {
        m_text = text;
        m_hasText = true;
        m_handled = true;
    }

    bool IsEnabled() const { return m_enabled; }
    CheckState Check() const { return m_check; }
    bool HasText() const { return m_hasText; }
    const QString& Text() const { return m_text; }
    // True once an update handler has said anything.
    bool IsHandled() const { return m_handled; }

private:
    int m_id;
    bool m_enabled = true;
    CheckState m_check = CheckState::Unchecked;
    bool m_hasText = false;
    QString m_text;
    bool m_handled = false;
};

// Something a command can be routed to (view, document, frame, application).
// Each target registers its handlers by command id in its constructor:
//
//   OnCommand(ID_FILE_SAVE, [this] { Save(); });
//   OnUpdateCommand(ID_FILE_SAVE, [this](CCmdUI& ui) { ui.Enable(IsModified()); });
//
// A command travels along a chain of targets and the first target with a
// handler takes it (see RouteCommand).
class CCmdTarget
{
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler of id; false when this target has none.
    virtual bool OnCmdMsg(int id);
    // Runs the update handler of id; false when this target has none.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);
    virtual bool HasCommandHandler(int id) const;

protected:
    void OnCommand(int id, Handler handler);
    void OnCommandRange(int first, int last, RangeHandler handler);
    void OnUpdateCommand(int id, UpdateHandler handler);
    void OnUpdateCommandRange(int first, int last, UpdateHandler handler);

private:
    const RangeHandler* FindHandler(int id) const;
    const UpdateHandler* FindUpdateHandler(int id) const;

    template <class Handler> struct Range {
        int first;
        int last;
        Handler handler;
    };
    std::unordered_map<int, RangeHandler> m_handlers;
    std::unordered_map<int, UpdateHandler> m_updateHandlers;
    std::vector<Range<RangeHandler>> m_ranges;
    std::vector<Range<UpdateHandler>> m_updateRanges;
};

// A chain of targets, first asked first; null entries are skipped.
using CommandChain = std::vector<CCmdTarget*>;

// Runs the command on the first target of the chain that handles it; false
// when none does.
bool RouteCommand(const CommandChain& chain, int id);
// Lets the first target with an update handler fill ui. When none has one,
// the command is enabled exactly when some target handles it, so a command
// nobody can carry out never shows as available.
void RouteUpdate(const CommandChain& chain, CCmdUI& ui);
