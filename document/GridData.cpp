/*
 * Carries one box's grid through the clipboard as XML text. Copying serializes the grid into a
 * byte array and offers it under a single format. Pasting checks for that format, then parses the
 * bytes into a separate grid that replaces the caller's only on success.
 */
#include "document/GridData.h"

#include "document/ClipboardFormats.h"
#include "model/xml/XmlReader.h"
#include "styles/GridStyle.h"
#include "styles/MemoryXmlWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

QByteArray WriteGridData(const CGridStyle& grid)
{
    CMemoryXmlWriter memory;
    CXmlWriter& writer = memory.Writer();
    writer.WriteDeclaration();
    grid.WriteXml(writer, QStringView(), false);
    writer.NewLine();
    return memory.TakeBytes();
}

bool ReadGridData(QByteArrayView text, CGridStyle& grid)
{
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text = text.first(end);
    CGridStyle read;
    // The cap must be set before Parse, since it limits the sizes met while reading.
    read.SetReadSizeLimit(kMaxGridDataRows, kMaxGridDataColumns);
    CXmlReader reader;
    // Text without a "grid" element would empty the box: it is no grid.
    if (!reader.Parse(text, read) || read.GetCellCount() == 0)
        return false;
    grid = read;
    return true;
}

namespace {

QClipboard* GridDataClipboard()
{
    // A program running on a plain QCoreApplication, or with no application object, has no
    // clipboard to ask for, so the cast comes first.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

bool ClipboardHasGridData()
{
    return MimeOffers(ClipboardMimeData(), EClipboardFormat::GridData);
}

bool CopyGridDataToClipboard(const CGridStyle& grid)
{
    QClipboard* clipboard = GridDataClipboard();
    if (clipboard == nullptr)
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardFormatMime(EClipboardFormat::GridData), WriteGridData(grid));
    // setMimeData takes ownership of the object, hence release() here.
    clipboard->setMimeData(data.release());
    return true;
}

bool PasteGridDataFromClipboard(CGridStyle& grid)
{
    const QMimeData* data = ClipboardMimeData();
    if (!MimeOffers(data, EClipboardFormat::GridData))
        return false;
    return ReadGridData(MimeFormatData(data, EClipboardFormat::GridData), grid);
}
