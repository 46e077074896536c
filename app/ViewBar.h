#pragma once

#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QtGlobal>

class CDocument;
class QComboBox;

// The "Views" toolbar: a drop-down list of the active chart's named
// tree-chart views, sorted, with the document's current view selected.
// The document applies the view chosen there, and steps to the next or
// previous one through GetNextComboText and GetPrevComboText.
//
// The list is refilled when the refill flag is set (the frame was made, or
// the document's list of views changed) and whenever another document
// becomes active.
class CViewBar : public QToolBar
{
public:
    // The toolbar's width for the list.
    static constexpr int kComboWidth = 216;

    explicit CViewBar(const QString& title);

    QComboBox* Combo() const { return m_combo; }
    // Puts the list at the bar's end.
    void AddViewCombo();

    // The idle update. names: the document's tree-chart views; current: its
    // current view. entryEditing: the entry field is being edited (the list
    // is then disabled, so a half-typed entry is not left behind).
    void Update(const CDocument* document, const QStringList& names, const QString& current, bool entryEditing);

    QString GetComboText() const;
    // After the last: the first; empty when nothing is selected.
    QString GetNextComboText() const;
    // Before the first: the last; empty when nothing is selected.
    QString GetPrevComboText() const;

    bool m_refill = true;

private:
    QComboBox* m_combo; // owned through the Qt parent chain
    quint64 m_filledFor = 0; // serial of the document the list shows; 0 none
};
