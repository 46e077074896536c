#pragma once

#include <QByteArray>
#include <QString>

// The program's flat settings: values by section and entry under the
// current user's key "Software\<company>\<program>" of the settings
// registry, e.g. "SaveViews" in section "Options" is the value "SaveViews"
// of "Software\Quorvane\Tessival\Options".
//
// Reads give the default when the value is missing or of another type;
// reads never create keys. Writes create the section and answer whether the
// value was saved.

// The company and program naming the key; "Quorvane" and "Tessival" until
// set.
void SetProfileKey(const QString& company, const QString& program);
// "Software\<company>\<program>".
QString ProfileKeyPath();

// A 32-bit number; stored unsigned, so -1 reads back as -1.
int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = {});
// False, with data unchanged, when there is no binary value.
bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& data);

bool WriteProfileInt(const QString& section, const QString& entry, int value);
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& data);

// The folder of the program file; empty without an application object.
QString GetProgramFolder();
// The views-and-layouts folder: "TemplateFolder" of "Options", the
// program folder when that is empty.
QString GetTemplateFolderSetting();
// Where the program keeps files of the current user's own (the default
// calendar the user set): the folder of the user's settings file, which
// the program may write even where its own folder is read-only. Empty
// when the user has no home.
QString GetUserDataFolder();
