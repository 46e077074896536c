/*
 * Fills a caller's dialog with a two-column grid: label, list and description stacked on the left,
 * action buttons on the right in the order they are added. The dialog parents the widgets, so the
 * form holds plain pointers and deletes nothing.
 */
#include "platform/gui/NamedListForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kListRows = 8; // the list spans as many rows as the buttons take

} // namespace

CNamedListForm::CNamedListForm(QDialog& dialog, const QString& listLabel)
    : m_dialog(dialog), m_grid(new QGridLayout(&dialog)), m_list(new QListWidget(&dialog)),
      m_description(new QLineEdit(&dialog))
{
    auto* label = new QLabel(listLabel, &dialog);
    label->setBuddy(m_list);
    m_grid->addWidget(label, 0, 0);
    // Row 0 holds the label, so the list takes rows 1 to 8, the description 9 and 10, and the foot
    // row 11.
    m_grid->addWidget(m_list, 1, 0, kListRows, 1);
    auto* descriptionLabel = new QLabel(QStringLiteral("De&scription:"), &dialog);
    descriptionLabel->setBuddy(m_description);
    m_grid->addWidget(descriptionLabel, kListRows + 1, 0);
    m_grid->addWidget(m_description, kListRows + 2, 0);
}

QPushButton* CNamedListForm::AddButton(const QString& text, std::function<void()> action)
{
    auto* button = new QPushButton(text, &m_dialog);
    // Otherwise Enter in the dialog could press one of these instead of the default button.
    button->setAutoDefault(false);
    m_grid->addWidget(button, m_nextButtonRow++, 1);
    QObject::connect(button, &QPushButton::clicked, &m_dialog, std::move(action));
    return button;
}

void CNamedListForm::AddFoot(QDialogButtonBox* buttons)
{
    m_grid->addWidget(buttons, kListRows + 3, 0, 1, 2);
}
