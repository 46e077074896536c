#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// What travels over the single-instance socket: a later start sends one
// request message (its request texts, possibly none), the first instance
// answers with one code per text. Both begin with a 4-byte tag, so a
// stranger's bytes are told apart at once; sizes are bounded so that no
// sender can make the first instance hold an unbounded buffer.
//
//   request: "TSVQ", version 1, count, then count × (byte length, UTF-8)
//   answer:  "TSVA", count, then count × code
// All numbers are 32-bit, big-endian.
namespace InstanceMessages {

constexpr int kMaxRequests = 256;
constexpr int kMaxRequestBytes = 64 * 1024;
constexpr qsizetype kMaxMessageBytes = 12 + qsizetype(kMaxRequests) * (4 + kMaxRequestBytes);

enum class Decode { Incomplete, Complete, Invalid };

// False when there are too many texts or one is too long to send.
bool EncodeRequest(const QStringList& requests, QByteArray& message);
Decode DecodeRequest(const QByteArray& buffer, QStringList& requests);

QByteArray EncodeAnswers(const std::vector<int>& answers);
Decode DecodeAnswers(const QByteArray& buffer, std::vector<int>& answers);

} // namespace InstanceMessages
