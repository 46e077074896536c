#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>

// Small pictures and byte readers shared by the imaging tests.

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline unsigned U16At(const QByteArray& b, qsizetype at)
{
    return std::uint8_t(b[at]) | (unsigned(std::uint8_t(b[at + 1])) << 8);
}

inline std::uint32_t U32At(const QByteArray& b, qsizetype at)
{
    return U16At(b, at) | (std::uint32_t(U16At(b, at + 2)) << 16);
}

inline std::uint32_t BigU32At(const QByteArray& b, qsizetype at)
{
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint8_t(b[at + 3]);
}

// The data of the first PNG chunk of a type; null when there is none.
inline QByteArray PngChunk(const QByteArray& png, const char* type)
{
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const std::uint32_t length = BigU32At(png, at);
        if (png.mid(at + 4, 4) == type)
            return png.mid(at + 8, length);
        at += 12 + qsizetype(length);
    }
    return QByteArray();
}

// A chart-like picture: boxes of a few fills with black frames, with
// anti-aliased text and diagonals when asked (else five colours in all), on
// white or on nothing (transparent).
inline QImage ChartLikeImage(int width, int height, bool antialiased, bool transparent = false)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setRenderHint(QPainter::TextAntialiasing, antialiased);
    const QColor fills[] = {QColor(255, 255, 204), QColor(204, 236, 255), QColor(255, 204, 204), Qt::white};
    int i = 0;
    for (int y = 4; y + 30 < height; y += 40)
        for (int x = 4; x + 50 < width; x += 60, ++i) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(fills[i % 4]);
            p.drawRect(x, y, 50, 30);
            if (!antialiased)
                continue; // fonts may be smoothed whatever the hint says
            p.drawText(QRect(x + 2, y + 2, 46, 26), Qt::AlignCenter, QStringLiteral("Task %1").arg(i));
            p.drawLine(x + 25, y + 30, x + 55, y + 42);
        }
    p.end();
    return image;
}
