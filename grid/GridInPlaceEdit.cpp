#include "grid/GridInPlaceEdit.h"

#include "grid/GridCell.h"
#include "grid/GridCtrl.h"
#include "grid/GridDrawContext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

namespace {
// True when the edit is over: the grid took the text or kept its old one.
bool SendEndRecord(CGridCtrl* grid, int controlId, int row, int col, unsigned lastKey, unsigned modifiers,
                   const QString& text)
{
    if (!grid)
        return true;
    GridDispInfo info;
    info.controlId = controlId;
    info.code = GridNotifyEndLabelEdit;
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GridItemText | GridItemData;
    info.item.data = std::intptr_t(lastKey);
    info.item.text = text;
    return grid->OnEndInPlaceEdit(info, modifiers);
}

// How an editor starts: with the caret after the text (F2, a double click,
// Enter), with the text selected (a navigation key, a click into the
// current cell), or with a typed character replacing the text.
enum class EditorStart { CaretAtEnd, SelectText, TypeCharacter };

EditorStart StartOf(unsigned firstChar)
{
    if (firstChar == VK_LBUTTON || firstChar == VK_RETURN)
        return EditorStart::CaretAtEnd;
    if (firstChar == 0 || firstChar == VK_TAB || firstChar == GridClickOnCurrent ||
        IsGridNavigationKey(firstChar))
        return EditorStart::SelectText;
    return EditorStart::TypeCharacter;
}

// Arrows end an edit opened from the keyboard; in one opened by the mouse
// they move the caret.
bool ArrowsEndEditOpenedBy(unsigned firstChar)
{
    return firstChar != VK_LBUTTON && firstChar != GridClickOnCurrent;
}

// The font the edited cell shows its text in (the grid's when it has none
// of its own): typing does not change the text's size.
QFont EditorFont(CGridCtrl& grid, int row, int col)
{
    const CGridCellBase* cell = grid.GetCell(row, col);
    const GridFont* font = cell != nullptr ? cell->GetFontObject() : nullptr;
    if (font == nullptr)
        font = grid.GetGridFont();
    return font != nullptr ? ToQFont(*font) : grid.font();
}

QString TypedText(unsigned firstChar)
{
    return QString(QChar(char16_t(GridCharCode(firstChar))));
}

// The paging and arrow keys (Home and End included) by virtual-key code.
int NavigationKey(int qtKey)
{
    const int key = GridVirtualKey(qtKey);
    return key >= VK_PRIOR && key <= VK_DOWN ? key : 0;
}

// Home and End move the caret in an editor; only the paging and arrow keys
// can end an edit.
bool EndsByArrow(int key)
{
    return key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
}

// Alt with a character key (a letter, a digit, a sign): a menu's letter,
// which an editor swallows, so that typing goes on in the cell. Alt with
// other keys (F4, the arrows) keeps its meaning.
bool IsAltCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return held == Qt::AltModifier && event.key() >= Qt::Key_Space && event.key() <= Qt::Key_ydiaeresis;
}

// Claims an Alt+character before the window's shortcuts (the menu bar's
// letters) see it; true when the event was one.
bool ClaimAltCharacter(QEvent& event)
{
    if (event.type() != QEvent::ShortcutOverride || !IsAltCharacter(static_cast<QKeyEvent&>(event)))
        return false;
    event.accept();
    return true;
}
} // namespace

CGridEditSession::CGridEditSession(CGridCtrl& grid, int controlId, int row, int col,
                                   const QString& initialText, bool exitOnArrows)
    : m_grid(&grid), m_controlId(controlId), m_row(row), m_col(col), m_initialText(initialText),
      m_exitOnArrows(exitOnArrows)
{
}

unsigned CGridEditSession::EndingKey(const QKeyEvent& event) const
{
    const int key = GridVirtualKey(event.key());
    if (EndsByArrow(key) && (m_exitOnArrows || (event.modifiers() & Qt::ControlModifier)))
        return unsigned(key);
    // Tab, Enter and Escape end an edit with any modifier.
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE ? unsigned(key) : 0u;
}

void CGridEditSession::SetEndingKey(unsigned key, const QKeyEvent& event)
{
    m_lastKey = key;
    m_lastModifiers = GridKeyModifiers(event);
}

bool CGridEditSession::End(QWidget& editor, const QString& text)
{
    // Losing the focus to a message about the text would end it again.
    if (m_ended)
        return true;
    // A refused text ended again without a key (the grid taking the focus
    // back after the message) is refused already: no second message.
    if (m_lastKey == 0 && m_refused && text == m_refusedText) {
        editor.setFocus();
        return false;
    }
    m_ended = true;
    QPointer<QWidget> self(&editor);
    const bool over = SendEndRecord(m_grid, m_controlId, m_row, m_col, m_lastKey, m_lastModifiers, text);
    if (!self)
        return over;
    if (!over) {
        m_ended = false;
        m_refused = true;
        m_refusedText = text;
        m_lastKey = 0;
        m_lastModifiers = 0;
        self->setFocus();
        return false;
    }
    // Keys typed after Enter, Tab or Esc go on in the grid.
    if (m_lastKey != 0 && m_grid)
        m_grid->setFocus();
    self->hide();
    self->deleteLater();
    return true;
}

CGridInPlaceEdit::CGridInPlaceEdit(CGridCtrl& grid, const QRect& rect, Qt::Alignment alignment, int controlId,
                                   int row, int col, const QString& initialText, unsigned firstChar)
    : QLineEdit(grid.viewport()),
      m_session(grid, controlId, row, col, initialText, ArrowsEndEditOpenedBy(firstChar))
{
    setGeometry(rect);
    setAlignment(alignment | Qt::AlignVCenter);
    setFont(EditorFont(grid, row, col));
    setText(initialText);
    show();
    setFocus();
    const EditorStart start = StartOf(firstChar);
    if (start == EditorStart::CaretAtEnd) {
        deselect();
        setCursorPosition(int(text().size()));
        return;
    }
    selectAll();
    if (start == EditorStart::TypeCharacter) {
        insert(TypedText(firstChar));
        GrowToFit();
    }
}

void CGridInPlaceEdit::EndEdit()
{
    if (!m_session.End(*this, text()))
        selectAll();
}

void CGridInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (const unsigned key = m_session.EndingKey(*event)) {
        if (key == VK_ESCAPE)
            setText(m_session.InitialText());
        m_session.SetEndingKey(key, *event);
        EndEdit();
        return;
    }
    // Alt+letter does nothing while editing.
    if (event->modifiers() & Qt::AltModifier)
        return;
    QLineEdit::keyPressEvent(event);
    if (!event->text().isEmpty())
        GrowToFit();
}

bool CGridInPlaceEdit::event(QEvent* event)
{
    return ClaimAltCharacter(*event) || QLineEdit::event(event);
}

void CGridInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    EndEdit();
}

void CGridInPlaceEdit::GrowToFit()
{
    if (!m_session.Grid())
        return;
    const int needed = fontMetrics().horizontalAdvance(text() + QStringLiteral("  ")) + 8;
    if (needed <= width())
        return;
    const int limit = m_session.Grid()->ClientRect().right() - geometry().left() + 1;
    setFixedWidth(std::max(width(), std::min(needed, limit)));
}

// ---------------------------------------------------------------- multi-line

CGridInPlaceTextEdit::CGridInPlaceTextEdit(CGridCtrl& grid, const QRect& rect, int controlId, int row,
                                           int col, const QString& initialText, unsigned firstChar)
    : QPlainTextEdit(grid.viewport()),
      m_session(grid, controlId, row, col, initialText, ArrowsEndEditOpenedBy(firstChar))
{
    setGeometry(rect);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(EditorFont(grid, row, col));
    // A line of text fits the cell it edits: no wide margins round it.
    document()->setDocumentMargin(1);
    setPlainText(initialText);
    show();
    setFocus();
    QTextCursor cursor = textCursor();
    const EditorStart start = StartOf(firstChar);
    if (start == EditorStart::CaretAtEnd) {
        cursor.movePosition(QTextCursor::End);
    } else {
        cursor.select(QTextCursor::Document);
        if (start == EditorStart::TypeCharacter)
            cursor.insertText(TypedText(firstChar));
    }
    setTextCursor(cursor);
    GrowToFit();
}

void CGridInPlaceTextEdit::EndEdit()
{
    if (!m_session.End(*this, toPlainText()))
        selectAll();
}

void CGridInPlaceTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (const unsigned key = m_session.EndingKey(*event)) {
        if (key == VK_ESCAPE)
            setPlainText(m_session.InitialText());
        m_session.SetEndingKey(key, *event);
        EndEdit();
        return;
    }
    if (event->modifiers() & Qt::AltModifier)
        return;
    QPlainTextEdit::keyPressEvent(event);
    if (!event->text().isEmpty())
        GrowToFit();
}

bool CGridInPlaceTextEdit::event(QEvent* event)
{
    return ClaimAltCharacter(*event) || QPlainTextEdit::event(event);
}

void CGridInPlaceTextEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    EndEdit();
}

void CGridInPlaceTextEdit::GrowToFit()
{
    if (!m_session.Grid())
        return;
    const QFontMetrics metrics(font());
    // The editor breaks long words too; the text is measured as it wraps.
    const int margin = int(document()->documentMargin());
    const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(viewport()->width() - 2 * margin, 1), 0),
                                              Qt::TextWordWrap | Qt::TextWrapAnywhere,
                                              toPlainText() + QStringLiteral("XXXXX"));
    const int frame = height() - viewport()->height() + 2 * margin;
    if (needed.height() + frame <= height())
        return;
    const int limit = m_session.Grid()->ClientRect().bottom() - geometry().top() + 1;
    setFixedHeight(std::max(height(), std::min(height() + metrics.lineSpacing(), limit)));
}

// ---------------------------------------------------------------- list

CGridInPlaceList::CGridInPlaceList(CGridCtrl& grid, const QRect& rect, unsigned comboStyle, int controlId,
                                   int row, int col, const QStringList& options, const QString& initialText,
                                   unsigned firstChar)
    : QComboBox(grid.viewport()), m_session(grid, controlId, row, col, initialText, false),
      m_lineCount(std::min(int(options.size()), 10))
{
    const bool listOnly = comboStyle == 3; // a drop-down list: no typing
    setEditable(!listOnly);
    setGeometry(rect);
    setMaxVisibleItems(std::max(m_lineCount, 1));
    setFont(EditorFont(grid, row, col));
    addItems(options);
    SetDroppedWidth();
    const int index = findText(initialText, Qt::MatchStartsWith);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(initialText);
    show();
    setFocus();
    if (lineEdit())
        lineEdit()->installEventFilter(this);
    if (listOnly || (IsGridNavigationKey(firstChar) && (firstChar == VK_UP || firstChar == VK_DOWN)))
        DropDown();
    if (listOnly || !lineEdit())
        return;
    const EditorStart start = StartOf(firstChar);
    if (start == EditorStart::CaretAtEnd) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
        return;
    }
    lineEdit()->selectAll();
    if (start == EditorStart::TypeCharacter)
        lineEdit()->insert(TypedText(firstChar));
}

void CGridInPlaceList::EndEdit()
{
    if (!m_session.End(*this, currentText()) && lineEdit())
        lineEdit()->selectAll();
}

void CGridInPlaceList::SetDroppedWidth()
{
    int widest = 0;
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int scroll = m_session.Grid() ? m_session.Grid()->Metrics().vScrollWidth : 16;
    m_droppedWidth = std::min(200, widest + scroll + metrics.horizontalAdvance(QLatin1Char('0')));
    view()->setMinimumWidth(m_droppedWidth);
}

void CGridInPlaceList::DropDown()
{
    m_dropRequested = true;
    showPopup();
}

void CGridInPlaceList::showPopup()
{
    SetDroppedWidth();
    QComboBox::showPopup();
}

bool CGridInPlaceList::HandleKey(QKeyEvent* event)
{
    const int key = NavigationKey(event->key());
    if ((key == VK_UP || key == VK_DOWN) && (event->modifiers() & Qt::AltModifier)) {
        if (view()->isVisible())
            hidePopup();
        else
            DropDown();
        return true;
    }
    const unsigned ending = m_session.EndingKey(*event);
    if (!ending)
        return false;
    if (ending == VK_ESCAPE && isEditable())
        setEditText(m_session.InitialText());
    m_session.SetEndingKey(ending, *event);
    EndEdit();
    return true;
}

bool CGridInPlaceList::event(QEvent* event)
{
    // The combo box hands its edit's keys to the edit itself, past any
    // filter: a letter is claimed here while there is text to type.
    return (isEditable() && ClaimAltCharacter(*event)) || QComboBox::event(event);
}

void CGridInPlaceList::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event))
        return;
    // Alt with a character types nothing while editing.
    if (isEditable() && IsAltCharacter(*event))
        return;
    QComboBox::keyPressEvent(event);
}

bool CGridInPlaceList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        // The same keys when the edit has the keyboard itself.
        if (ClaimAltCharacter(*event))
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (HandleKey(key) || IsAltCharacter(*key))
                return true;
        }
        if (event->type() == QEvent::FocusOut) {
            QWidget* next = QApplication::focusWidget();
            if (next != this && !isAncestorOf(next) && !view()->isAncestorOf(next) && next != view())
                EndEdit();
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CGridInPlaceList::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    QWidget* next = QApplication::focusWidget();
    const bool intoOwnParts =
        next && (next == lineEdit() || isAncestorOf(next) || view()->isAncestorOf(next));
    if (!intoOwnParts && event->reason() != Qt::PopupFocusReason)
        EndEdit();
}
