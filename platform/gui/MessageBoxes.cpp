/*
 * Translates a numeric message box type into Qt's buttons, default, escape button and icon, shows
 * the box, and translates the clicked button back into an ID code. The tables hold these
 * translations, so a new button set or icon is a new row. MessageBoxLayoutOf and
 * MessageBoxAnswerOf open no window and can be called by themselves.
 */
#include "platform/gui/MessageBoxes.h"

#include "platform/UiServices.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>

#include <iterator>

namespace {

// Slots not given in a row are zero, which is NoButton, and MessageBoxLayoutOf skips them.
struct ButtonSet {
    unsigned type;
    QMessageBox::StandardButton buttons[3];
    QMessageBox::StandardButton escape;
};

// The first row must remain the plain OK box, since it serves any type not found here. NoButton as
// escape marks the sets that name no button for it.
const ButtonSet kButtonSets[] = {
    {MB::OK, {QMessageBox::Ok}, QMessageBox::Ok},
    {MB::OKCANCEL, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel},
    {MB::ABORTRETRYIGNORE, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::NoButton},
    {MB::YESNOCANCEL, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel},
    {MB::YESNO, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton},
    {MB::RETRYCANCEL, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel},
};

struct IconOf {
    unsigned style;
    QMessageBox::Icon icon;
};

const IconOf kIcons[] = {
    {MB::ICONERROR, QMessageBox::Critical},
    {MB::ICONQUESTION, QMessageBox::Question},
    {MB::ICONWARNING, QMessageBox::Warning},
    {MB::ICONINFORMATION, QMessageBox::Information},
};

struct AnswerOf {
    QMessageBox::StandardButton button;
    int answer;
};

const AnswerOf kAnswers[] = {
    {QMessageBox::Ok, ID::OK},       {QMessageBox::Cancel, ID::CANCEL}, {QMessageBox::Abort, ID::ABORT},
    {QMessageBox::Retry, ID::RETRY}, {QMessageBox::Ignore, ID::IGNORE}, {QMessageBox::Yes, ID::YES},
    {QMessageBox::No, ID::NO},
};

} // namespace

MessageBoxLayout MessageBoxLayoutOf(unsigned type)
{
    const ButtonSet* set = &kButtonSets[0];
    for (const ButtonSet& candidate : kButtonSets)
        if (candidate.type == (type & MB::TYPEMASK))
            set = &candidate;
    MessageBoxLayout layout{{}, set->buttons[0], set->escape, QMessageBox::NoIcon};
    int count = 0;
    for (QMessageBox::StandardButton button : set->buttons) {
        if (button == QMessageBox::NoButton)
            continue;
        layout.buttons |= button;
        ++count;
    }
    // The third button wins when both tests hold. YESNO with DEFBUTTON2 gives index 1, so No;
    // OKCANCEL with DEFBUTTON3 gives index 2, but there are just two buttons, so OK stays the
    // default.
    const int defaultIndex = (type & MB::DEFBUTTON3) ? 2 : (type & MB::DEFBUTTON2) ? 1 : 0;
    if (defaultIndex < count)
        layout.defaultButton = set->buttons[defaultIndex];
    // Without a match the icon remains NoIcon.
    for (const IconOf& icon : kIcons)
        if (icon.style == (type & MB::ICONMASK))
            layout.icon = icon.icon;
    return layout;
}

int MessageBoxAnswerOf(QMessageBox::StandardButton button)
{
    for (const AnswerOf& answer : kAnswers)
        if (answer.button == button)
            return answer.answer;
    // Any button outside the table, such as Help, counts as cancelled.
    return ID::CANCEL;
}

int ShowMessageBox(QWidget* owner, const QString& caption, const QString& text, unsigned type,
                   const std::function<void()>& onHelp)
{
    const MessageBoxLayout layout = MessageBoxLayoutOf(type);
    QMessageBox box(layout.icon, caption, text, layout.buttons, owner);
    box.setDefaultButton(layout.defaultButton);
    // When none is set, QMessageBox applies its own rules for finding an escape button.
    if (layout.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(layout.escapeButton);
    // Added after the layout's buttons and kept as a pointer, to tell it from the buttons that
    // answer the question.
    QAbstractButton* help = onHelp ? box.addButton(QMessageBox::Help) : nullptr;
    // Every click ends exec, Help included, so the box is shown again after onHelp until another
    // button or a close ends it.
    for (;;) {
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        if (help && clicked == help) {
            onHelp();
            continue;
        }
        // Closing the box by the window's close button counts as Escape.
        if (!clicked)
            return MessageBoxAnswerOf(layout.escapeButton != QMessageBox::NoButton ? layout.escapeButton
                                                                                  : layout.defaultButton);
        return MessageBoxAnswerOf(box.standardButton(clicked));
    }
}

QWidget* SafeOwnerWindow()
{
    // A modal dialog blocks the windows beneath it, so it comes first as owner. The result is null
    // when no window of the program is active; a box then has no owner.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
