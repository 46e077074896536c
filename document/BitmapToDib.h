#pragma once

#include <QByteArray>

class QImage;

// A packed device-independent bitmap (DIB): the Windows bitmap layout that
// other programs read from a clipboard or a .bmp file, in one block: a 40-byte
// BITMAPINFOHEADER (little-endian), the colour table (4 bytes per entry:
// blue, green, red, 0), then the pixel rows bottom-up, each padded to 4 bytes.
// A 3 x 2 picture at 24 bits holds 40 + 0 + 2 * 12 bytes.
//
// The bit count follows the picture's depth rounded up to 1, 4, 8 or 24: a
// monochrome image gives 1 bit with a 2-entry table, an indexed image of at
// most 16 colours 4 bits, other indexed images 8 bits, and every direct
// colour depth (16, 24, 32 bits) 24 bits with no table. Colour tables are
// the image's own, padded with black to 2, 16 or 256 entries.
// Empty for a null image or one too large to address.
QByteArray BitmapToDib(const QImage& bitmap);

// The bit count BitmapToDib writes for a picture.
int DibBitCount(const QImage& bitmap);

// The colour count of the table after a DIB header: for a BITMAPINFOHEADER
// (size 40) its colours-used field when not 0, else 2, 16 or 256 for 1, 4 or
// 8 bits and 0 for other depths; for a 12-byte BITMAPCOREHEADER the same by
// its bit count. 0 for a block too short for its header.
int DibNumColors(const QByteArray& dib);
// The byte size of that table: 4 bytes an entry after a BITMAPINFOHEADER,
// 3 after a BITMAPCOREHEADER.
int DibPaletteSize(const QByteArray& dib);

// A .bmp file (the 14-byte file header, then the DIB); empty for an empty DIB.
QByteArray DibToBmpFile(const QByteArray& dib);
