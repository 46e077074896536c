/*
 * Tests the clipboard path from an owner that writes bytes, through the source that offers them as
 * MIME data, to the helpers for bitmaps, HTML envelopes and format names. The source is tried in
 * two modes: immediate, where PrepareFormats() has the owner write at once, and delayed, where
 * formats are only announced and written on request. In both, capabilities and added formats are
 * set before PrepareFormats(). The bitmap and envelope tests build small inputs and check sizes,
 * offsets and contents against values worked out by hand.
 */
#include "document/ClipboardSource.h"
#include "document/BitmapToDib.h"
#include "document/ClipboardOwner.h"
#include "document/HtmlClipboardEnvelope.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {
// An owner that writes fixed bytes for the formats it was given and counts
// how often it was asked.
class CTableOwner : public CClipboardOwner
{
public:
    // The writers all end in Write(), so one table decides what each format gives and one counter
    // sees each request.
    bool WriteCsv(QIODevice& file) override { return Write(EClipboardFormat::Csv, file); }
    bool WriteRtf(QIODevice& file) override { return Write(EClipboardFormat::RichText, file); }
    bool WriteHtml(QIODevice& file) override { return Write(EClipboardFormat::Html, file); }
    bool WriteText(QIODevice& file) override { return Write(EClipboardFormat::PlainText, file); }
    bool WriteFormat(EClipboardFormat format, QIODevice& file) override { return Write(format, file); }
    QRect GetPictureRect() const override { return pictureRect; }
    void DrawPicture(QPainter& painter) override { painter.fillRect(drawnRect, Qt::black); }

    bool Write(EClipboardFormat format, QIODevice& file)
    {
        // Counts the request before the lookup, so a format without bytes is counted too. An entry
        // with empty bytes still returns true, which differs from having no entry.
        ++writes;
        const auto found = bytes.find(format);
        if (found == bytes.end())
            return false;
        file.write(found->second);
        return true;
    }

    std::map<EClipboardFormat, QByteArray> bytes;
    QRect pictureRect;
    QRect drawnRect;
    int writes = 0;
};

// Keeps the order of the list, because the offer test compares whole lists and so checks the order
// of the formats as well.
QStringList Mimes(std::initializer_list<EClipboardFormat> formats)
{
    QStringList mimes;
    for (EClipboardFormat format : formats)
        mimes.append(ClipboardFormatMime(format));
    return mimes;
}

using F = EClipboardFormat;

struct SOfferCase
{
    const char* name;
    std::initializer_list<F> capabilities;
    std::map<F, QByteArray> written;
    std::initializer_list<F> added;
    std::initializer_list<F> immediate; // formats offered when rendered at once
    std::initializer_list<F> delayed;   // formats announced for rendering on request
};

// Immediate rendering leaves off a format that yields no bytes; a delayed source announces it, as
// nothing has been written yet. Bytes alone do not make an offer: in the first case Csv has bytes
// but no capability and is in neither list. The second case names its capabilities out of order to
// show that the offer follows its own order, with added formats last.
const SOfferCase kOfferCases[] = {
    {"OnlyPlainText",
     {F::PlainText},
     {{F::PlainText, "a"}, {F::Csv, "b"}},
     {},
     {F::PlainText},
     {F::PlainText}},
    {"SheetFormatsInOrder",
     {F::Html, F::RichText, F::PlainText, F::Csv},
     {{F::Csv, "c"}, {F::PlainText, "t"}, {F::RichText, "r"}, {F::Html, "h"}, {F::TaskData, "d"}},
     {F::TaskData},
     {F::Csv, F::PlainText, F::RichText, F::Html, F::TaskData},
     {F::Csv, F::PlainText, F::RichText, F::Html, F::TaskData}},
    {"EmptyCsvLeftOff",
     {F::Csv, F::PlainText},
     {{F::Csv, ""}, {F::PlainText, "t"}},
     {},
     {F::PlainText},
     {F::Csv, F::PlainText}},
    {"BaseOwnerOffersOnlyAdded",
     {},
     {},
     {F::TaskReference, F::TaskData},
     {},
     {F::TaskReference, F::TaskData}},
    {"PictureWithoutRectangleGivesNothing", {F::Picture}, {}, {}, {}, {F::Picture}},
};

TEST(ClipboardSourceTest, OffersExactlyWhatTheOwnerFills)
{
    for (const SOfferCase& row : kOfferCases) {
        for (bool delayed : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (delayed ? " delayed" : " immediate"));
            CTableOwner owner;
            for (F format : row.capabilities)
                owner.SetCapability(format, CClipboardOwner::kOfferedByView);
            // Set before the source is prepared, because an immediate source has the owner write
            // during PrepareFormats().
            owner.bytes = row.written;
            CClipboardSource source(&owner, delayed);
            for (F format : row.added)
                source.AddFormat(format);
            source.PrepareFormats();
            EXPECT_EQ(source.formats(), Mimes(delayed ? row.delayed : row.immediate));
        }
    }
}

TEST(ClipboardSourceTest, BytesReadBackAndDelayedWritesOnlyWhenAsked)
{
    const QByteArray html =
        "<html>\r\n<body>\r\n<!--StartFragment -->\r\n<b>x</b>\r\n<!--EndFragment-->\r\n</body>\r\n"
        "</html>";
    for (bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "delayed" : "immediate");
        CTableOwner owner;
        owner.SetCapability(F::Csv, CClipboardOwner::kOfferedByView);
        owner.SetCapability(F::Html, CClipboardOwner::kOfferedByView);
        owner.bytes = {
            {F::Csv, "\"a,b\",c\r\n"}, {F::Html, WrapHtmlInEnvelope(html)}, {F::TaskData, "<tasks/>"}};
        CClipboardSource source(&owner, delayed);
        source.AddFormat(F::TaskData);
        source.PrepareFormats();
        // Three formats are on offer, Csv, Html and TaskData, and each is written once when
        // rendered at once; a delayed source has asked for none so far.
        EXPECT_EQ(owner.writes, delayed ? 0 : 3);

        EXPECT_EQ(MimeFormatData(&source, F::Csv), QByteArray("\"a,b\",c\r\n"));
        // Desktop receivers get the HTML itself, without the envelope.
        EXPECT_EQ(MimeFormatData(&source, F::Html), html);
        EXPECT_EQ(MimeFormatData(&source, F::TaskData), QByteArray("<tasks/>"));
        EXPECT_TRUE(MimeOffers(&source, F::TaskData));
        // This format was neither a capability nor added, so it must not appear to be on offer.
        EXPECT_FALSE(MimeOffers(&source, F::Dara));
    }
}

TEST(ClipboardSourceTest, SourceOutlivingItsOwnerRendersNothing)
{
    auto owner = std::make_unique<CTableOwner>();
    owner->bytes = {{F::TaskData, "x"}};
    // Delayed on purpose: an immediate source would already hold the bytes, and the owner's end
    // would go unnoticed.
    CClipboardSource source(owner.get(), true);
    source.AddFormat(F::TaskData);
    source.PrepareFormats();
    owner.reset();
    // The announced format stays listed after the owner is gone, but asking for its data gives
    // empty bytes and must not reach the dead owner.
    EXPECT_TRUE(source.hasFormat(ClipboardFormatMime(F::TaskData)));
    EXPECT_TRUE(source.data(ClipboardFormatMime(F::TaskData)).isEmpty());
}

TEST(ClipboardSourceTest, PictureIsWhereTheOwnerDrawsAndWhiteElsewhere)
{
    CTableOwner owner;
    owner.SetCapability(F::Picture, CClipboardOwner::kOfferedByView);
    // The rectangle does not start at 0,0, so the test fails unless the source moves the owner's
    // coordinates to the image's corner: 100,50 becomes pixel 0,0.
    owner.pictureRect = QRect(100, 50, 40, 30);
    owner.drawnRect = QRect(100, 50, 10, 10); // the picture's top-left corner
    CClipboardSource source(&owner, false);
    source.PrepareFormats();

    const QByteArray bmp = MimeFormatData(&source, F::Picture);
    ASSERT_TRUE(bmp.startsWith("BM"));
    const QImage picture = QImage::fromData(bmp, "BMP");
    ASSERT_EQ(picture.size(), QSize(40, 30));
    // The drawn square covers pixels 0 to 9 each way. So 2,2 is black, while 20,20 and the last
    // pixel 39,29 show the white background.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(39, 29), QColor(Qt::white));
}

quint32 DibField32(const QByteArray& dib, int at)
{
    // Reads little-endian on any host and at any alignment, but checks no bounds: the caller makes
    // sure that four bytes follow the offset.
    return qFromLittleEndian<quint32>(dib.constData() + at);
}

quint16 DibField16(const QByteArray& dib, int at)
{
    return qFromLittleEndian<quint16>(dib.constData() + at);
}

// Builds a 5 by 3 image whose odd width forces padding at the row ends. With a colour table the
// pixel value is an index, (x + y) % colours, so 200 colours use only 0 to 6; without one it is
// the colour itself.
QImage DibSample(QImage::Format format, int colours)
{
    QImage image(5, 3, format);
    if (colours > 0) {
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table.append(qRgb(i * 10, 255 - i * 10, i));
        image.setColorTable(table);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, uint((x + y) % colours));
    } else {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    }
    return image;
}

struct SDibCase
{
    const char* name;
    QImage::Format format;
    int colours; // table entries of the sample; 0 for direct colour
    int bits;
    int tableEntries;
    int rowBytes;
};

// Rows are padded to 4 bytes: 5 pixels take 5 bits at depth 1 and 20 bits at depth 4, both 4
// bytes; 5 bytes at depth 8 become 8, and 15 bytes at depth 24 become 16. The 200 colours still
// get the full 256 table entries of 8 bits, and a 16-bit image is written with 24.
const SDibCase kDibCases[] = {
    {"Monochrome", QImage::Format_Mono, 2, 1, 2, 4},
    {"SixteenColours", QImage::Format_Indexed8, 16, 4, 16, 4},
    {"TwoHundredColours", QImage::Format_Indexed8, 200, 8, 256, 8},
    {"TrueColour", QImage::Format_RGB32, 0, 24, 0, 16},
    {"SixteenBitScreen", QImage::Format_RGB16, 0, 24, 0, 16},
};

TEST(BitmapToDibTest, HeaderFieldsAndPixelsReadBack)
{
    for (const SDibCase& row : kDibCases) {
        SCOPED_TRACE(row.name);
        const QImage image = DibSample(row.format, row.colours);
        const QByteArray dib = BitmapToDib(image);
        // Header, table and rows must add up: the 200-colour case gives 40 + 4 * 256 + 3 * 8 =
        // 1088 bytes. It is an ASSERT because the reads below rely on the length.
        ASSERT_EQ(dib.size(), 40 + 4 * row.tableEntries + 3 * row.rowBytes);
        EXPECT_EQ(DibField32(dib, 0), 40u); // header size
        EXPECT_EQ(DibField32(dib, 4), 5u);  // width
        EXPECT_EQ(DibField32(dib, 8), 3u);  // height (rows bottom-up)
        EXPECT_EQ(DibField16(dib, 12), 1u); // planes
        EXPECT_EQ(DibField16(dib, 14), quint16(row.bits));
        EXPECT_EQ(DibField32(dib, 16), 0u); // no compression
        EXPECT_EQ(DibField32(dib, 20), quint32(3 * row.rowBytes));
        // These last four header fields are the two resolutions and the two colour counts. A zero
        // count of used colours means the full table for the depth.
        for (int at = 24; at < 40; at += 4)
            EXPECT_EQ(DibField32(dib, at), 0u);
        EXPECT_EQ(DibNumColors(dib), row.tableEntries);
        EXPECT_EQ(DibPaletteSize(dib), 4 * row.tableEntries);

        // Another reader of the layout sees the same pixels.
        const QImage back = QImage::fromData(DibToBmpFile(dib), "BMP");
        ASSERT_EQ(back.size(), image.size());
        // The expected pixel comes from the sample as stored, not from the colours it was painted
        // with, because a 16-bit image has already rounded them.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(back.pixel(x, y), image.convertToFormat(QImage::Format_RGB32).pixel(x, y))
                    << x << "," << y;
    }
}

TEST(BitmapToDibTest, ColourCountsOfOtherHeadersAndFailures)
{
    EXPECT_TRUE(BitmapToDib(QImage()).isEmpty());
    EXPECT_TRUE(DibToBmpFile({}).isEmpty());

    // This older header is 12 bytes long, has its bit count at offset 10, and its table entries
    // take 3 bytes instead of 4: 256 * 3 = 768.
    QByteArray core(12, '\0'); // BITMAPCOREHEADER, 8 bits
    qToLittleEndian<quint32>(12, core.data());
    qToLittleEndian<quint16>(8, core.data() + 10);
    EXPECT_EQ(DibNumColors(core), 256);
    EXPECT_EQ(DibPaletteSize(core), 768);

    QByteArray used = BitmapToDib(DibSample(QImage::Format_Indexed8, 200));
    // A count other than zero overrides the depth, so 17 is returned although 8 bits would allow
    // 256.
    qToLittleEndian<quint32>(17, used.data() + 32); // colours used
    EXPECT_EQ(DibNumColors(used), 17);
    // A single byte is too short even for the header's size field, so the count is 0.
    EXPECT_EQ(DibNumColors(QByteArray("\x28")), 0);
}

TEST(HtmlClipboardEnvelopeTest, OffsetsPointAtHtmlAndFragmentComments)
{
    const QByteArray html =
        "<html>\r\n<body>\r\n<!--StartFragment -->\r\n<table/>\r\n<!--EndFragment-->\r\n</body>\r\n"
        "</html>\n";
    const QByteArray text = WrapHtmlInEnvelope(html);
    ASSERT_FALSE(text.isEmpty());
    const std::optional<SHtmlEnvelope> envelope = ReadHtmlEnvelope(text);
    ASSERT_TRUE(envelope);
    // The head is 97 bytes with its line ends: 13 for the version, then 20, 18, 24 and 22 for the
    // four offsets, each written with 8 digits. The fixed width keeps the length the same whatever
    // the values.
    EXPECT_EQ(envelope->startHtml, 97);
    EXPECT_EQ(envelope->endHtml, text.size());
    // The fragment offsets point at the start of the comments themselves, not at the text between
    // them.
    EXPECT_EQ(text.mid(envelope->startFragment, 17), QByteArray("<!--StartFragment"));
    EXPECT_EQ(text.mid(envelope->endFragment, 15), QByteArray("<!--EndFragment"));
    EXPECT_TRUE(text.startsWith("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:"));
    EXPECT_EQ(HtmlWithoutEnvelope(text), html);
}

TEST(HtmlClipboardEnvelopeTest, TextsWithoutAValidEnvelope)
{
    QByteArray noComments = QByteArray(kHtmlEnvelopeHead) + "<html></html>";
    const QByteArray before = noComments;
    // Without the fragment comments filling fails, and it must leave the text as it was, which the
    // copy proves.
    EXPECT_FALSE(FillHtmlEnvelope(noComments));
    EXPECT_EQ(noComments, before);
    EXPECT_TRUE(WrapHtmlInEnvelope("<html>no fragment</html>").isEmpty());

    // Only EndHTML is wrong: the text is 97 + 13 = 110 bytes long, so the other offsets fit. One
    // bad offset rejects the envelope, and the text then comes back whole.
    const QByteArray outOfRange =
        "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00099999\r\nStartFragment:00000100\r\n"
        "EndFragment:00000110\r\n<html></html>";
    EXPECT_FALSE(ReadHtmlEnvelope(outOfRange));
    EXPECT_EQ(HtmlWithoutEnvelope(outOfRange), outOfRange);
    EXPECT_EQ(HtmlWithoutEnvelope("<p>plain</p>"), QByteArray("<p>plain</p>"));
}

TEST(ClipboardFormatsTest, EveryNameHasOneMimeTypeAndBack)
{
    // Going there and back for each format also shows that no two of them share a name or a MIME
    // type.
    for (F format : {F::Csv, F::PlainText, F::RichText, F::Html, F::Picture, F::TaskData, F::TaskReference,
                     F::ColumnReference, F::GridData, F::Dara}) {
        EXPECT_EQ(ClipboardFormatByName(ClipboardFormatName(format)), format);
        EXPECT_EQ(ClipboardFormatByMime(ClipboardFormatMime(format)), format);
    }
    EXPECT_EQ(ClipboardFormatMime(F::Csv), "text/csv");
    EXPECT_EQ(ClipboardFormatByName(u"Task Data"), F::TaskData);
    // Names match by exact case, so this one finds no format.
    EXPECT_FALSE(ClipboardFormatByName(u"task data"));
}
} // namespace
