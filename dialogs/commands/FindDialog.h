#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;

// The modeless Find dialog: a text with "match whole word" and "match case"
// choices. "Find Next" hands them to onFindNext; the dialog stays open
// until closed and deletes itself then.
class CFindDialog : public QDialog
{
public:
    CFindDialog(QWidget* parent, const QString& text, bool matchCase, bool wholeWord);

    QString FindText() const;
    bool MatchCase() const;
    bool WholeWord() const;

    std::function<void(const QString& text, bool matchCase, bool wholeWord)> onFindNext;

private:
    QLineEdit* m_text;       // owned through the Qt parent chain
    QCheckBox* m_wholeWord;  // owned through the Qt parent chain
    QCheckBox* m_matchCase;  // owned through the Qt parent chain
};
