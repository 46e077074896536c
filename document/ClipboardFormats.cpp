/*
 * Translates between clipboard format values, their registered names and their MIME types, and
 * reads such formats from clipboard or drop data. All four translations search one table, so
 * adding a row there serves both directions. The MIME helpers build on them: MimeFormatData asks
 * MimeOffers first, and both accept null data, so the result of ClipboardMimeData can be passed on
 * unchecked.
 */
#include "document/ClipboardFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <array>

namespace {
// Names and types must each be unique in the table, since the lookups stop at the first match.
// Both are read as Latin-1.
struct SClipboardFormatRow
{
    EClipboardFormat format;
    const char* name;
    const char* mime;
};

// Standard types where the desktop has one; our own for the rest.
constexpr std::array kClipboardFormatRows{
    SClipboardFormatRow{EClipboardFormat::Csv, "Csv", "text/csv"},
    SClipboardFormatRow{EClipboardFormat::PlainText, "Text", "text/plain"},
    SClipboardFormatRow{EClipboardFormat::RichText, "Rich Text Format", "text/rtf"},
    SClipboardFormatRow{EClipboardFormat::Html, "HTML Format", "text/html"},
    SClipboardFormatRow{EClipboardFormat::Picture, "Bitmap", "image/bmp"},
    SClipboardFormatRow{EClipboardFormat::TaskData, "Task Data", "application/x-tessival-task-data"},
    SClipboardFormatRow{EClipboardFormat::TaskReference, "Task Reference",
                        "application/x-tessival-task-reference"},
    SClipboardFormatRow{EClipboardFormat::ColumnReference, "Column Reference",
                        "application/x-tessival-column-reference"},
    SClipboardFormatRow{EClipboardFormat::GridData, "Grid Data", "application/x-tessival-grid-data"},
    SClipboardFormatRow{EClipboardFormat::Dara, "DARA", "application/x-tessival-dara"},
};

// Every enumerator needs a row. One without it stops at the assertion in a debug build; where
// assertions are compiled out it gets the first row, Csv.
const SClipboardFormatRow& ClipboardFormatRow(EClipboardFormat format)
{
    for (const SClipboardFormatRow& row : kClipboardFormatRows)
        if (row.format == format)
            return row;
    Q_ASSERT(false);
    return kClipboardFormatRows.front();
}
} // namespace

QString ClipboardFormatName(EClipboardFormat format)
{
    return QString::fromLatin1(ClipboardFormatRow(format).name);
}

QString ClipboardFormatMime(EClipboardFormat format)
{
    return QString::fromLatin1(ClipboardFormatRow(format).mime);
}

std::optional<EClipboardFormat> ClipboardFormatByName(QStringView name)
{
    for (const SClipboardFormatRow& row : kClipboardFormatRows)
        if (name == QLatin1String(row.name))
            return row.format;
    return std::nullopt;
}

// Case is ignored but the whole string must match: "TEXT/HTML" gives Html, while
// "text/plain;charset=utf-8" gives none.
std::optional<EClipboardFormat> ClipboardFormatByMime(QStringView mime)
{
    for (const SClipboardFormatRow& row : kClipboardFormatRows)
        if (mime.compare(QLatin1String(row.mime), Qt::CaseInsensitive) == 0)
            return row.format;
    return std::nullopt;
}

bool MimeOffers(const QMimeData* data, EClipboardFormat format)
{
    return data != nullptr && data->hasFormat(ClipboardFormatMime(format));
}

// An empty result can also mean that the format is offered but has no bytes; MimeOffers tells the
// two apart.
QByteArray MimeFormatData(const QMimeData* data, EClipboardFormat format)
{
    if (!MimeOffers(data, format))
        return {};
    return data->data(ClipboardFormatMime(format));
}

const QMimeData* ClipboardMimeData()
{
    // QGuiApplication::clipboard() needs a GUI application. The cast also gives null when no
    // application object exists at all. The returned data belongs to the clipboard, so callers
    // must not delete it or keep it past a clipboard change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard()->mimeData();
}
