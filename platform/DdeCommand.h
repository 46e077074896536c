#pragma once

#include <QString>
#include <QStringList>

// The requests the desktop hands to a running program, in the shell's own
// texts: "[open(\"%1\")]", "[print(\"%1\")]" and
// "[printto(\"%1\",\"%2\",\"%3\",\"%4\")]" with %1 the file and %2 to %4
// the printer, driver and port. A second start of the program sends its
// command line to the first in these texts.
struct CDdeCommand {
    enum Verb { Open, Print, PrintTo };
    Verb verb = Open;
    QStringList args; // one per placeholder of the verb's text
};

// The text of a request; false when an argument would make the text read
// back differently (a printer name holding "\",\"", say), so nothing is sent
// that the receiver would misread.
bool FormatDdeCommand(const CDdeCommand& command, QString& text);
// Reads a request; false for any text that is not exactly one of the three.
bool ParseDdeCommand(const QString& text, CDdeCommand& command);
