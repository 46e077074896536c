/*
 * Shows a modeless search box and turns presses of its button into a callback: the three widgets
 * are read at that moment and their values go to onFindNext.
 */
#include "dialogs/commands/FindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFindDialog::CFindDialog(QWidget* parent, const QString& text, bool matchCase, bool wholeWord)
    : QDialog(parent), m_text(new QLineEdit(text, this)),
      m_wholeWord(new QCheckBox(QStringLiteral("Match &whole word only"), this)),
      m_matchCase(new QCheckBox(QStringLiteral("Match &case"), this))
{
    setWindowTitle(QStringLiteral("Find"));
    // Closing destroys the object, so it has to be created with new, and a pointer kept elsewhere
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_wholeWord->setChecked(wholeWord);
    m_matchCase->setChecked(matchCase);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), m_text);
    auto* buttons = new QDialogButtonBox(this);
    // ActionRole makes the box emit neither accepted nor rejected for this button, so a search
    // leaves the dialog open.
    QPushButton* findNext = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    findNext->setDefault(true);
    // The edit received its text in its constructor, before textChanged was connected, so the
    // first state is set by hand.
    findNext->setEnabled(!text.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_wholeWord);
    layout->addWidget(m_matchCase);
    layout->addWidget(buttons);

    connect(m_text, &QLineEdit::textChanged, findNext, [findNext](const QString& now) {
        findNext->setEnabled(!now.isEmpty());
    });
    connect(findNext, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw.
        if (onFindNext)
            onFindNext(FindText(), MatchCase(), WholeWord());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
}

QString CFindDialog::FindText() const
{
    return m_text->text();
}

bool CFindDialog::MatchCase() const
{
    return m_matchCase->isChecked();
}

bool CFindDialog::WholeWord() const
{
    return m_wholeWord->isChecked();
}
