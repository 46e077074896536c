#pragma once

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

// Small pieces the program's dialogs share when they lay out their
// controls and exchange the values that have no exchange routine of their
// own (radio groups, plain check boxes).

// OK and Cancel under a dialog's controls.
QDialogButtonBox* AddCommandButtons(CDataDialog& dialog, QBoxLayout& layout);
// A further button (such as "Delete" or "Reset All") that ends the dialog
// as OK with its flag set; a value the store refuses keeps the dialog open
// and the flag clear.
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
// The line edit inside a step edit (for its textEdited signal).
QLineEdit* LineEditOf(CStepEdit& edit);
// A combo box's selected entry by its index in both directions; -1 is none
// (an index past the list loads as none).
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
