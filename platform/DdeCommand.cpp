/*
 * Turns open and print requests into bracketed shell texts and back. Both directions work from one
 * table of forms: the parser splits a form at its placeholders into literal pieces and takes what
 * lies between them in the received text as arguments. Formatting parses its own result before
 * handing it out.
 */
#include "platform/DdeCommand.h"

#include <iterator>

namespace {

struct DdeForm {
    CDdeCommand::Verb verb;
    const char* text; // the shell's text with %1 ... %4
    int argCount;
};

// argCount must match the placeholders in the text, since Pieces cuts once for each number. The
// opening pieces differ, so a text fits at most one form.
const DdeForm kForms[] = {
    {CDdeCommand::Open, "[open(\"%1\")]", 1},
    {CDdeCommand::Print, "[print(\"%1\")]", 1},
    {CDdeCommand::PrintTo, "[printto(\"%1\",\"%2\",\"%3\",\"%4\")]", 4},
};

const DdeForm* FormOf(CDdeCommand::Verb verb)
{
    for (const DdeForm& form : kForms)
        if (form.verb == verb)
            return &form;
    return nullptr;
}

// The literal pieces around the placeholders: argCount + 1 of them.
QStringList Pieces(const DdeForm& form)
{
    QStringList pieces;
    QString text = QString::fromLatin1(form.text);
    for (int n = 1; n <= form.argCount; ++n) {
        const QString placeholder = QLatin1Char('%') + QString::number(n);
        const qsizetype at = text.indexOf(placeholder);
        pieces.append(text.left(at));
        text = text.mid(at + placeholder.size());
    }
    pieces.append(text);
    return pieces;
}

bool ParseForm(const DdeForm& form, const QString& text, QStringList& args)
{
    const QStringList pieces = Pieces(form);
    // The size test stops the first and last piece from sharing characters: [open(")] has 9
    // characters and passes both other tests, but the pieces need 7 + 3 = 10.
    if (!text.startsWith(pieces.first()) || !text.endsWith(pieces.last()) ||
        text.size() < pieces.first().size() + pieces.last().size())
        return false;
    const QString inner = text.mid(pieces.first().size(), text.size() - pieces.first().size() - pieces.last().size());
    args.clear();
    qsizetype from = 0;
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        // Each separator is taken at its first occurrence, so surplus separators end up inside the
        // last argument.
        const qsizetype at = inner.indexOf(pieces[i], from);
        if (at < 0)
            return false;
        args.append(inner.mid(from, at - from));
        from = at + pieces[i].size();
    }
    args.append(inner.mid(from));
    return true;
}

} // namespace

bool FormatDdeCommand(const CDdeCommand& command, QString& text)
{
    const DdeForm* form = FormOf(command.verb);
    if (!form || command.args.size() != form->argCount)
        return false;
    QString result = QString::fromLatin1(form->text);
    // Replace from the last placeholder on, so an argument holding "%2"
    // is never replaced again.
    for (int n = form->argCount; n >= 1; --n)
        result.replace(result.indexOf(QLatin1Char('%') + QString::number(n)), 2, command.args[n - 1]);
    // A printer named A","B with driver D and port P reads back as printer A, driver B and port
    // D","P, so the request is refused. An empty file name fails here too, and text is left
    // untouched.
    CDdeCommand readBack;
    if (!ParseDdeCommand(result, readBack) || readBack.verb != command.verb || readBack.args != command.args)
        return false;
    text = result;
    return true;
}

bool ParseDdeCommand(const QString& text, CDdeCommand& command)
{
    for (const DdeForm& form : kForms) {
        QStringList args;
        if (!ParseForm(form, text, args))
            continue;
        // Printer, driver and port may be empty; the file may not.
        if (args.first().isEmpty())
            continue;
        command.verb = form.verb;
        command.args = args;
        return true;
    }
    return false;
}
