#pragma once

#include "imaging/ImageFileWriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Little-endian fields of the file formats we write ourselves, and writing
// a finished file in one go.

class CLittleEndianBytes
{
public:
    void U8(unsigned v) { m_bytes.append(static_cast<char>(v & 0xFF)); }
    void U16(unsigned v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Append(const QByteArray& bytes) { m_bytes.append(bytes); }
    QByteArray& Bytes() { return m_bytes; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes a finished picture file through the saver in force
// (SetImageFileSaver); an ImgErr number.
int SaveImageBytes(const QString& path, const QByteArray& bytes);
