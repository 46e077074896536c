/*
 * Packs the toolbar docking state into a tagged, versioned record and unpacks it again. Decode
 * reads the fields in exactly the order Encode writes them, and sets windowState only after every
 * check has passed, so a refused record leaves the caller's value alone.
 */
#include "app/BarState.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace BarState {

namespace {

constexpr quint32 kTag = 0x54534253; // "TSBS"
constexpr quint32 kVersion = 1;
constexpr quint32 kMaxBars = 64;

} // namespace

QByteArray Encode(const std::vector<int>& barIds, const QByteArray& windowState)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << kTag << kVersion << quint32(barIds.size());
    for (int id : barIds)
        out << qint32(id);
    out << windowState;
    return data;
}

bool Decode(const QByteArray& data, const std::vector<int>& knownBars, QByteArray& windowState)
{
    QDataStream in(data);
    quint32 tag = 0, version = 0, count = 0;
    in >> tag >> version >> count;
    // Testing count here bounds the loop below: 64 bars pass, 65 are refused.
    if (in.status() != QDataStream::Ok || tag != kTag || version != kVersion || count > kMaxBars)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        // For example, 124928 is 65536 + 59392, so it names bar 59392.
        qint32 id = 0;
        in >> id;
        // Ids above 65535 name a bar by their low 16 bits.
        const int barId = int(quint32(id) & 0xFFFF);
        if (in.status() != QDataStream::Ok ||
            std::find(knownBars.begin(), knownBars.end(), barId) == knownBars.end())
            return false;
    }
    QByteArray state;
    in >> state;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    windowState = state;
    return true;
}

} // namespace BarState
