#include "grid/GridInPlaceEdit.h"

#include "grid/GridCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

namespace {
void SendEndRecord(CGridCtrl* grid, int controlId, int row, int col, unsigned lastKey, const QString& text)
{
    if (!grid)
        return;
    GridDispInfo info;
    info.controlId = controlId;
    info.code = GridNotifyEndLabelEdit;
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GridItemText | GridItemData;
    info.item.data = std::intptr_t(lastKey);
    info.item.text = text;
    grid->OnEndInPlaceEdit(info);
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
} // namespace

CGridEditSession::CGridEditSession(CGridCtrl& grid, int controlId, int row, int col,
                                   const QString& initialText, bool exitOnArrows)
    : m_grid(&grid), m_controlId(controlId), m_row(row), m_col(col), m_initialText(initialText),
      m_exitOnArrows(exitOnArrows)
{
}

unsigned CGridEditSession::EndingKey(const QKeyEvent& event) const
{
    const int key = NavigationKey(event.key());
    if (EndsByArrow(key) && (m_exitOnArrows || (event.modifiers() & Qt::ControlModifier)))
        return unsigned(key);
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    default:
        return 0;
    }
}

void CGridEditSession::End(QWidget& editor, const QString& text)
{
    // Losing the focus after an outside end would end it again.
    if (m_ended)
        return;
    m_ended = true;
    QPointer<QWidget> self(&editor);
    SendEndRecord(m_grid, m_controlId, m_row, m_col, m_lastKey, text);
    if (self) {
        self->hide();
        self->deleteLater();
    }
}

CGridInPlaceEdit::CGridInPlaceEdit(CGridCtrl& grid, const QRect& rect, Qt::Alignment alignment, int controlId,
                                   int row, int col, const QString& initialText, unsigned firstChar)
    : QLineEdit(grid.viewport()), m_session(grid, controlId, row, col, initialText, firstChar != VK_LBUTTON)
{
    setGeometry(rect);
    setAlignment(alignment | Qt::AlignVCenter);
    if (const GridFont* font = grid.GetGridFont())
        setFont(ToQFont(*font));
    setText(initialText);
    show();
    setFocus();
    if (firstChar == VK_LBUTTON || firstChar == VK_RETURN) {
        deselect();
        setCursorPosition(int(text().size()));
    } else {
        selectAll();
        const bool navigation = firstChar == VK_TAB || IsGridNavigationKey(firstChar);
        if (!navigation && firstChar != 0) {
            insert(QString(QChar(char16_t(GridCharCode(firstChar)))));
            GrowToFit();
        }
    }
}

void CGridInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (const unsigned key = m_session.EndingKey(*event)) {
        if (key == VK_ESCAPE)
            setText(m_session.InitialText());
        m_session.SetLastKey(key);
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
      m_session(grid, controlId, row, col, initialText, firstChar != VK_LBUTTON)
{
    setGeometry(rect);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (const GridFont* font = grid.GetGridFont())
        setFont(ToQFont(*font));
    setPlainText(initialText);
    show();
    setFocus();
    QTextCursor cursor = textCursor();
    if (firstChar == VK_LBUTTON || firstChar == VK_RETURN) {
        cursor.movePosition(QTextCursor::End);
    } else {
        cursor.select(QTextCursor::Document);
        const bool navigation = firstChar == VK_TAB || IsGridNavigationKey(firstChar);
        if (!navigation && firstChar != 0)
            cursor.insertText(QString(QChar(char16_t(GridCharCode(firstChar)))));
    }
    setTextCursor(cursor);
    GrowToFit();
}

void CGridInPlaceTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (const unsigned key = m_session.EndingKey(*event)) {
        if (key == VK_ESCAPE)
            setPlainText(m_session.InitialText());
        m_session.SetLastKey(key);
        EndEdit();
        return;
    }
    if (event->modifiers() & Qt::AltModifier)
        return;
    QPlainTextEdit::keyPressEvent(event);
    if (!event->text().isEmpty())
        GrowToFit();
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
    if (const GridFont* font = grid.GetGridFont())
        setFont(ToQFont(*font));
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
    if (firstChar == VK_LBUTTON || firstChar == VK_RETURN) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
    } else {
        lineEdit()->selectAll();
        if (!IsGridNavigationKey(firstChar) && firstChar != 0 && firstChar != VK_TAB)
            lineEdit()->insert(QString(QChar(char16_t(GridCharCode(firstChar)))));
    }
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
    m_session.SetLastKey(ending);
    EndEdit();
    return true;
}

void CGridInPlaceList::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        QComboBox::keyPressEvent(event);
}

bool CGridInPlaceList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
            return true;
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
