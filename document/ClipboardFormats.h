#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

class QMimeData;

// The clipboard formats the program exchanges, known by the names other
// programs on the desktop register them under ("Csv", "HTML Format", ...).
// Each travels as one MIME type: a standard one where the desktop has it
// (text/plain, text/csv, text/rtf, text/html, image/bmp), else one of our own
// naming under application/x-tessival-*. The table in ClipboardFormats.cpp is
// the one place that says which name travels as which type.
//
// Text formats are UTF-8 bytes. "HTML Format" travels as bare HTML: the
// clipboard envelope with offsets that writers may put in front of it
// (HtmlClipboardEnvelope.h) is taken off on the way out, because desktop
// receivers read text/html as a document. The picture is a BMP file whose
// bitmap part is the device-independent bitmap of BitmapToDib.h.
enum class EClipboardFormat {
    Csv,
    PlainText,
    RichText,
    Html,
    Picture,
    TaskData,        // tasks with all their fields, as the document writes them
    TaskReference,   // no data: marks a drag of tasks out of one of our views
    ColumnReference, // no data: marks a drag of task sheet columns
    GridData,        // one box's grid as XML
    Dara,            // tasks of a chart linked to a plan, in the plan's form
};

// The format's registered name, e.g. "Rich Text Format"; plain text and the
// picture, which the desktop knows without a name, as "Text" and "Bitmap".
QString ClipboardFormatName(EClipboardFormat format);
// The MIME type it travels as, e.g. "text/rtf".
QString ClipboardFormatMime(EClipboardFormat format);
// The format registered under a name (exact case), none for an unknown name.
std::optional<EClipboardFormat> ClipboardFormatByName(QStringView name);
// The format a MIME type carries, none for a type we do not exchange.
std::optional<EClipboardFormat> ClipboardFormatByMime(QStringView mime);

// Whether clipboard or drop data offers a format (false for no data).
bool MimeOffers(const QMimeData* data, EClipboardFormat format);
// The bytes of a format in clipboard or drop data, read whole (empty when
// it is not offered).
QByteArray MimeFormatData(const QMimeData* data, EClipboardFormat format);
// The data on the system clipboard, or none without a clipboard (a program
// without a GUI application object).
const QMimeData* ClipboardMimeData();
