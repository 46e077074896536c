#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// Checks of printed PDF files: how many pages they hold, and one page
// rendered to an image by pdftoppm (poppler-utils) to look at its structure.

// The page objects of a PDF ("/Type /Page", not "/Pages").
inline int PdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    int count = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// Page `page` (from 1) at `dpi` as an image; null when pdftoppm is missing or fails.
inline QImage RenderPdfPage(const QString& path, int page, int dpi)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryDir out;
    if (tool.isEmpty() || !out.isValid())
        return {};
    const QString prefix = out.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// One word of a printed page as pdftotext reads it: its page (from 1), its
// text (ligatures spelled out: "office", not the one-glyph "ffi") and its
// box in points from the page's top left.
struct SPdfWord
{
    int page = 0;
    QString text;
    QRectF box;
};

// The words of every page, in reading order; empty when pdftotext
// (poppler-utils) is missing or fails. `pageSizes` gets each page's size
// in points.
inline std::vector<SPdfWord> PdfWords(const QString& path, std::vector<QSizeF>* pageSizes = nullptr)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                         QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<SPdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) > 0) {
            ++page;
            if (pageSizes != nullptr)
                pageSizes->emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
            continue;
        }
        QString text = match.captured(7).normalized(QString::NormalizationForm_KC);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(match.captured(3).toDouble(), match.captured(4).toDouble());
        const QPointF bottomRight(match.captured(5).toDouble(), match.captured(6).toDouble());
        words.push_back({page, text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The words of a printout that read `text`, in reading order.
inline std::vector<SPdfWord> PdfWordsReading(const std::vector<SPdfWord>& words, const QString& text)
{
    std::vector<SPdfWord> found;
    for (const SPdfWord& word : words)
        if (word.text == text)
            found.push_back(word);
    return found;
}

// The text of a PDF as pdftotext (poppler-utils) reads it; null when the
// tool is missing or fails.
inline QString PdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
