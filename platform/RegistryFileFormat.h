#pragma once

#include <QByteArray>
#include <QString>

class CRegistryTree;

// The text of a settings file: all keys of one root, UTF-8, one line per
// key or value, each key's values after its line.
//
//   TessivalSettings 1
//   [Software\Quorvane\Tessival\Options]
//   SaveViews=dword:1
//   DocumentFolder=sz:/home/ann/Plans
//   [Software\Quorvane\Tessival\File Associations]
//   C:\plans\a.mpp=sz:/home/ann/a.vok
//   Placement=binary:2c0000000200
//
// The first line names the format and its version. A key line holds the
// key's path in brackets ("[]" is the root key); a value line holds the
// value's name, "=", its type ("sz", "dword" as unsigned decimal, "binary"
// as pairs of hexadecimal digits), ":" and its data. In names and data "%"
// and control characters are written as "%" and two hexadecimal digits, so
// is a blank ending a line, and in names also "=", "[" and "]". Blank lines
// are ignored. Anything else makes the whole file unreadable.

QByteArray WriteRegistryFile(const CRegistryTree& tree);

// Reads a whole file into tree. On failure returns false with a message that
// names the line, and leaves tree as it was.
bool ReadRegistryFile(const QByteArray& bytes, CRegistryTree& tree, QString& error);
