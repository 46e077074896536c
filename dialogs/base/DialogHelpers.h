#pragma once

#include <QString>
#include <QStringList>

class CDataDialog;
class CDataExchange;
class CStepEdit;
class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

// The pieces the program's dialogs are built from.

// OK and Cancel under a dialog's controls; extra buttons (such as "Delete")
// end the dialog as OK with their flag set.
QDialogButtonBox* AddCommandButtons(CDataDialog& dialog, QBoxLayout& layout);
QAbstractButton* AddEndingButton(CDataDialog& dialog, QDialogButtonBox& buttons, const QString& text,
                                 bool& flag);
// Radio buttons numbered in order, none checked.
QButtonGroup* AddRadioGroup(QWidget& parent, QBoxLayout& layout, const QStringList& texts);
// A radio group's choice in both directions; -1 is none.
void ExchangeRadio(const CDataExchange& dx, QButtonGroup& group, int& choice);
void ExchangeCheck(const CDataExchange& dx, QCheckBox& check, bool& value);
// A whole-number edit whose arrows step by one within [min, max]; a text
// that is no number steps from the nearer end.
CStepEdit* MakeCountEdit(QWidget& parent, int min, int max);
// The line edit inside a step edit (whose textEdited is the user's typing).
QLineEdit* LineEditOf(CStepEdit& edit);
// A combo box's selected entry by its index in both directions; -1 is none
// (an index past the list loads as none).
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
