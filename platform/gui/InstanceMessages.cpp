/*
 * Turns request texts and answer codes into byte messages and back. The decoders keep no state:
 * they read the buffer from its start on each call, so a caller appends what has arrived and calls
 * again while the result is Incomplete. Invalid is final, as more bytes cannot mend the message.
 * Output parameters are written only on success.
 */
#include "platform/gui/InstanceMessages.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace InstanceMessages {

namespace {

// The two tags differ in their fourth byte, so a request taken for an answer, or the reverse, is
// found Invalid.
const char kRequestTag[4] = {'T', 'S', 'V', 'Q'};
const char kAnswerTag[4] = {'T', 'S', 'V', 'A'};
constexpr quint32 kVersion = 1;

// Invalid when the buffer's first bytes are not the tag; Incomplete while
// fewer than four bytes are there.
Decode CheckTag(const QByteArray& buffer, const char (&tag)[4])
{
    // Only the bytes present are compared: "TS" is Incomplete, while "TX" is Invalid at once. An
    // empty buffer is Incomplete.
    const qsizetype have = std::min<qsizetype>(buffer.size(), 4);
    if (QByteArrayView(buffer.constData(), have) != QByteArrayView(tag, have))
        return Decode::Invalid;
    return have < 4 ? Decode::Incomplete : Decode::Complete;
}

} // namespace

bool EncodeRequest(const QStringList& requests, QByteArray& message)
{
    // The same limits as in DecodeRequest, so what is encoded here is not refused there for its
    // size.
    if (requests.size() > kMaxRequests)
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(kRequestTag, 4);
    out << kVersion << quint32(requests.size());
    for (const QString& request : requests) {
        const QByteArray text = request.toUtf8();
        // The limit counts UTF-8 bytes, not characters: 40,000 characters of two bytes each make
        // 80,000 bytes and exceed 65,536.
        if (text.size() > kMaxRequestBytes)
            return false;
        out << quint32(text.size());
        out.writeRawData(text.constData(), int(text.size()));
    }
    message = bytes;
    return true;
}

Decode DecodeRequest(const QByteArray& buffer, QStringList& requests)
{
    if (const Decode tag = CheckTag(buffer, kRequestTag); tag != Decode::Complete)
        return tag;
    QDataStream in(buffer);
    in.skipRawData(4);
    quint32 version = 0;
    quint32 count = 0;
    in >> version >> count;
    // A QDataStream keeps its first error, so one check covers both reads.
    if (in.status() != QDataStream::Ok)
        return Decode::Incomplete;
    if (version != kVersion || count > quint32(kMaxRequests))
        return Decode::Invalid;
    QStringList texts;
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        in >> length;
        if (in.status() != QDataStream::Ok)
            return Decode::Incomplete;
        // Checked before the buffer is allocated, so a made-up length cannot ask for more than 64
        // KiB.
        if (length > quint32(kMaxRequestBytes))
            return Decode::Invalid;
        QByteArray text(qsizetype(length), Qt::Uninitialized);
        if (in.readRawData(text.data(), int(length)) != int(length))
            return Decode::Incomplete;
        texts.append(QString::fromUtf8(text));
    }
    if (!in.atEnd())
        return Decode::Invalid; // one message per connection
    requests = texts;
    return Decode::Complete;
}

QByteArray EncodeAnswers(const std::vector<int>& answers)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(kAnswerTag, 4);
    out << quint32(answers.size());
    for (int answer : answers)
        out << qint32(answer);
    return bytes;
}

// Bytes after the last code are ignored, unlike in DecodeRequest. Two codes need 4 + 4 + 2 × 4 =
// 16 bytes; with 12 of them the result is Incomplete and answers is untouched.
Decode DecodeAnswers(const QByteArray& buffer, std::vector<int>& answers)
{
    if (const Decode tag = CheckTag(buffer, kAnswerTag); tag != Decode::Complete)
        return tag;
    QDataStream in(buffer);
    in.skipRawData(4);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return Decode::Incomplete;
    if (count > quint32(kMaxRequests))
        return Decode::Invalid;
    std::vector<int> codes;
    for (quint32 i = 0; i < count; ++i) {
        qint32 code = 0;
        in >> code;
        if (in.status() != QDataStream::Ok)
            return Decode::Incomplete;
        codes.push_back(code);
    }
    answers = codes;
    return Decode::Complete;
}

} // namespace InstanceMessages
