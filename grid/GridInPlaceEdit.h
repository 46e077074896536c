#pragma once

#include "grid/GridCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

class QKeyEvent;

// The edit an in-place editor carries: the cell, its text at the start, the
// key that ended it, and the rules by which keys end it. The end is reported
// to the grid once, then the editor deletes itself.
class CGridEditSession
{
public:
    CGridEditSession(CGridCtrl& grid, int controlId, int row, int col, const QString& initialText,
                     bool exitOnArrows);

    // The key that ends the edit (a virtual-key code), 0 for the editor's own.
    unsigned EndingKey(const QKeyEvent& event) const;
    // Notes the key that ends the edit, with the modifiers held with it.
    void SetEndingKey(unsigned key, const QKeyEvent& event);
    // Reports the text and the ending key. Ended by a key, the keyboard goes
    // back to the grid and the editor closes; when the grid's owner refuses
    // the text the edit goes on (false) and the editor keeps the focus. A
    // second call while the first runs does nothing.
    bool End(QWidget& editor, const QString& text);

    const QString& InitialText() const { return m_initialText; }
    CGridCtrl* Grid() const { return m_grid; }
    unsigned LastKey() const { return m_lastKey; }
    bool ExitsOnArrows() const { return m_exitOnArrows; }

private:
    QPointer<CGridCtrl> m_grid;
    int m_controlId;
    int m_row;
    int m_col;
    QString m_initialText;
    unsigned m_lastKey = 0;
    unsigned m_lastModifiers = 0; // GridKey* bits
    bool m_exitOnArrows;
    bool m_ended = false;
    bool m_refused = false;
    QString m_refusedText; // the text the grid's owner refused last
};

// The in-place text editor of a cell. It takes the keyboard until the user
// ends the edit, reports the text and the ending key to the grid once and
// then deletes itself.
class CGridInPlaceEdit : public QLineEdit
{
public:
    CGridInPlaceEdit(CGridCtrl& grid, const QRect& rect, Qt::Alignment alignment, int controlId, int row,
                     int col, const QString& initialText, unsigned firstChar);

    // Sends the end record to the grid; a second call sends nothing. A
    // refused text stays, selected.
    void EndEdit();
    unsigned LastKey() const { return m_session.LastKey(); }
    bool ExitsOnArrows() const { return m_session.ExitsOnArrows(); }

protected:
    // Alt with a letter is swallowed while editing: no menu opens.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab ends the edit instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void GrowToFit();

    CGridEditSession m_session;
};

// The in-place editor of a word-wrapped cell: it grows downward by whole
// lines while the text needs them, never past the grid's client area.
class CGridInPlaceTextEdit : public QPlainTextEdit
{
public:
    CGridInPlaceTextEdit(CGridCtrl& grid, const QRect& rect, int controlId, int row, int col,
                         const QString& initialText, unsigned firstChar);

    void EndEdit();
    unsigned LastKey() const { return m_session.LastKey(); }

protected:
    // Alt with a letter is swallowed while editing: no menu opens.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab ends the edit instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void GrowToFit();

    CGridEditSession m_session;
};

// The in-place drop-down list of a combo cell.
class CGridInPlaceList : public QComboBox
{
public:
    CGridInPlaceList(CGridCtrl& grid, const QRect& rect, unsigned comboStyle, int controlId, int row, int col,
                     const QStringList& options, const QString& initialText, unsigned firstChar);

    void EndEdit();
    unsigned LastKey() const { return m_session.LastKey(); }
    int LineCount() const { return m_lineCount; }
    // Whether the list was asked to drop down.
    bool DropDownRequested() const { return m_dropRequested; }
    void DropDown();
    int DroppedWidth() const { return m_droppedWidth; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab ends the edit instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }
    // Alt with a letter is swallowed while there is text to edit.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showPopup() override;

private:
    void SetDroppedWidth();
    bool HandleKey(QKeyEvent* event);

    CGridEditSession m_session;
    int m_lineCount;
    int m_droppedWidth = 0;
    bool m_dropRequested = false;
};
