/*
 * Turns keys typed in a one-line field and clicks on two arrows into frame commands. The field
 * records which key ended the entry and then runs the commit command at once, while cancel and
 * spin commands are posted to run later. A handler reads the key or step back from the bar, so
 * each is stored before its command goes out. Being edited means having the focus and being
 * writable; that one test decides whether a commit is needed and whether a new value may be shown.
 */
#include "app/EntryBar.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

CEntryEdit::CEntryEdit(QWidget* parent) : QLineEdit(parent) {}

bool CEntryEdit::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The key is recorded before the command because the commit runs inside sendCommand and
        // may ask for LastKey there. Both Return and Enter end up as VK_RETURN.
        m_lastKey = key == Qt::Key_Tab    ? VK_TAB
                    : key == Qt::Key_Up   ? VK_UP
                    : key == Qt::Key_Down ? VK_DOWN
                                          : VK_RETURN;
        if (sendCommand)
            sendCommand(Cmd::EntryOk);
        return true;
    case Qt::Key_Escape:
        // Cancel is posted, not run, so the field finishes this key event before the command acts
        // on it. A read-only field sends its own cancel id.
        if (postCommand)
            postCommand(isReadOnly() ? Cmd::EntryCancelReadOnly : Cmd::EntryCancel);
        return true;
    default:
        return false;
    }
}

bool CEntryEdit::event(QEvent* event)
{
    // Tab would move the focus before the field saw it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab commits with or without Shift and Ctrl (Shift+Tab arrives as Backtab).
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && HandleKey(Qt::Key_Tab))
            return true;
    }
    return QLineEdit::event(event);
}

void CEntryEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key()))
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As a spin control without a range: up asks for -1, down for +1; the
    // views negate the step.
    for (auto [button, arrow, delta] :
         {std::tuple{m_up, Qt::UpArrow, -1}, std::tuple{m_down, Qt::DownArrow, 1}}) {
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        // Without this a click would take the focus from the field, and IsEditing would turn false
        // in the middle of an entry.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(10);
        layout->addWidget(button);
        // The init-capture copies the step, since a structured binding cannot be captured directly
        // in C++17.
        QObject::connect(button, &QToolButton::clicked, this, [this, delta = delta] {
            if (onDelta)
                onDelta(delta);
        });
    }
}

CEntryBar::CEntryBar(const QString& title, CMDIFrameWnd* frame)
    : QToolBar(title), m_frame(frame), m_edit(new CEntryEdit(this)), m_spin(new CSpinButton(this))
{
    m_edit->setFixedWidth(kFieldWidth);
    m_edit->setReadOnly(true);
    m_edit->sendCommand = [this](int id) { m_frame->ExecuteCommand(id); };
    m_edit->postCommand = [this](int id) { m_frame->PostCommand(id); };
    m_spin->onDelta = [this](int delta) {
        // The posted command carries only its id, so the step must be stored for SpinStep to
        // return when the command runs.
        m_spinDelta = delta;
        m_frame->PostCommand(Cmd::EntrySpin);
    };
}

void CEntryBar::AddEntryField()
{
    addWidget(m_edit);
    // A widget in a toolbar is shown and hidden through its action, so the action is kept. It
    // stays null until this method has run, which is why ShowSpin and IsSpinShown test it.
    m_spinAction = addWidget(m_spin);
    m_spinAction->setVisible(false);
}

void CEntryBar::ShowSpin(bool show)
{
    if (m_spinAction && m_spinAction->isVisible() != show)
        m_spinAction->setVisible(show);
}

bool CEntryBar::IsSpinShown() const
{
    return m_spinAction && m_spinAction->isVisible();
}

bool CEntryBar::IsEditing() const
{
    return m_edit->hasFocus() && !m_edit->isReadOnly();
}

bool CEntryBar::CommitIfEditing()
{
    if (!IsEditing())
        return true;
    // No key was pressed here, so a Tab or arrow left from an earlier entry must not make the view
    // move on that way.
    m_edit->m_lastKey = VK_RETURN;
    // Runs the commit synchronously; the outcome is then read from the field itself, which still
    // counts as editing if the text was refused.
    m_frame->ExecuteCommand(Cmd::EntryOk);
    if (IsEditing())
        return false; // the view refused the text
    m_frame->UpdateCommandUI();
    return true;
}

void CEntryBar::BeginEntry(char32_t character)
{
    // For example, 'A' (0x41) is printable and replaces the text, while Escape (27) is neither
    // printable nor 0 or 8 and returns below.
    const bool printable = character >= 0x20 && QChar::isPrint(character);
    if ((character != 0 && character != 8 && !printable) || m_edit->isReadOnly())
        return;
    if (printable)
        m_edit->setText(QString::fromUcs4(&character, 1));
    else if (character == 8)
        m_edit->clear();
    m_edit->setFocus(Qt::OtherFocusReason);
    // With no selection and the caret at the end, the next typed character is appended instead of
    // replacing the first. The position counts UTF-16 units, so a character above 0xFFFF puts the
    // caret at 2.
    m_edit->deselect();
    m_edit->setCursorPosition(int(m_edit->text().size()));
}

void CEntryBar::ShowValue(const QString& text, bool writable, const QString& toolTip)
{
    // Stored before the early return, so the tooltip follows the selection even while typing keeps
    // the text and the read-only state as they are.
    m_toolTipText = toolTip;
    if (IsEditing())
        return;
    // setText resets the undo history, caret and selection, so an unchanged text is left alone.
    if (m_edit->text() != text)
        m_edit->setText(text);
    m_edit->setReadOnly(!writable);
}

QString CEntryBar::Text() const
{
    return m_edit->text();
}

void CEntryBar::SetText(const QString& text)
{
    m_edit->setText(text);
}

void CEntryBar::SelectAllText()
{
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

bool CEntryBar::HasSelectedText() const
{
    return m_edit->hasSelectedText();
}

void CEntryBar::Cut()
{
    m_edit->cut();
}

void CEntryBar::Copy()
{
    m_edit->copy();
}

void CEntryBar::Paste()
{
    m_edit->paste();
}

void CEntryBar::Clear()
{
    // Without a selection, del() would delete the character to the right of the caret.
    if (m_edit->hasSelectedText())
        m_edit->del();
}

bool CEntryBar::CanUndo() const
{
    return m_edit->isUndoAvailable();
}

void CEntryBar::Undo()
{
    m_edit->undo();
}

bool CommitEntryIfEditing()
{
    CMainFrame* frame = GetMainFrame();
    CEntryBar* bar = frame ? frame->EntryBar() : nullptr;
    return !bar || bar->CommitIfEditing();
}
