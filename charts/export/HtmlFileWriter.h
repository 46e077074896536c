#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes the text of a web page to an open device it does not own, in
// UTF-8. A failed write makes every later call report false, so that a
// page writer can check once at the end.
class CHtmlFileWriter
{
public:
    explicit CHtmlFileWriter(QIODevice& device) : m_device(device) {}

    bool Write(const char* bytes, qsizetype length);
    bool WriteString(const QString& text);
    bool WriteString(const char* text);
    bool WriteChar(char c) { return Write(&c, 1); }
    bool IsOk() const { return m_ok; }

private:
    QIODevice& m_device;
    bool m_ok = true;
};

// Text for an HTML page: every character beyond ASCII becomes "&#n;" with
// its code point, a line feed "<br />", a carriage return nothing, and
// '"', '&', '<' and '>' their entities. With `script` (text inside a
// quoted script string) '\\', '"' and '\'' also get a backslash first.
bool WriteHtmlEscaped(CHtmlFileWriter& writer, const QString& text, bool script = false);
QString HtmlEscaped(const QString& text, bool script = false);

// A double-quoted attribute value: besides the entities of page text, a
// single quote, a line end and any other control character become "&#n;",
// so that no value ends its attribute or its tag. HtmlAttribute gives the
// whole attribute, a blank first: ` name="value"`.
QString HtmlAttributeEscaped(const QString& value);
QString HtmlAttribute(const char* name, const QString& value);

// An address for an attribute (escaped once more as its value): one beginning with "file:" (any case) or a
// drive letter and a colon is written as it is; in any other, each UTF-8
// byte above 127 or below 33 (the blank too) becomes "%XX".
bool WriteUrlEscaped(CHtmlFileWriter& writer, const QString& address);
QString UrlEscaped(const QString& address);

// One clickable rectangle of an image map: shape, coordinates, the address
// (or nohref), the title as a tooltip (its line ends kept) and the status
// text shown while the mouse is over it.
bool WriteImageMapArea(CHtmlFileWriter& writer, int left, int top, int right, int bottom,
                       const QString& address, const QString& title, const QString& status);
