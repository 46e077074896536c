/*
 * Turns 24-bit RGB pixels into grey values or into an indexed picture with at most 256 colours.
 * Count gathers the distinct colours with their pixel sums, MedianCut reduces them to a palette,
 * and Quantise maps each counted colour to its nearest entry before it writes the pixel indices. A
 * reserved colour is kept out of the counting and takes index 0. The public functions at the end
 * are thin calls of Quantise with different settings, apart from the two for grey.
 */
#include "imaging/ImageFileWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

// Grey conversion and the median-cut colour quantiser.

namespace {

// Above this many distinct colours the quantiser works on colours cut to
// five bits a channel, so that memory and time stay bounded.
constexpr std::size_t kMaxExactColours = 65536;

struct SColourCount
{
    // Channel sums of the pixels counted: 64 bits, as the white ground of a
    // long chart alone passes 32 bits (255 times 17 million pixels).
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t count = 0;
    // The average colour, with half the count added so that it rounds to nearest: a sum of 7 over
    // 2 pixels gives (7 + 1) / 2 = 4. It divides by count, so an entry must hold a pixel first;
    // Count adds one as soon as it creates an entry.
    std::array<std::uint8_t, 3> at() const
    {
        return {static_cast<std::uint8_t>((sum[0] + count / 2) / count),
                static_cast<std::uint8_t>((sum[1] + count / 2) / count),
                static_cast<std::uint8_t>((sum[2] + count / 2) / count)};
    }
};

// The colours of a picture with their counts: exact, or in 15-bit bins
// when there are too many.
struct SHistogram
{
    // Tells which index is filled: exactIndex when true, binIndex when false. Both lead to
    // positions in entries.
    bool exact = true;
    std::unordered_map<std::uint32_t, std::uint32_t> exactIndex; // colour -> entry
    std::vector<SColourCount> entries;
    std::vector<std::int32_t> binIndex; // 15-bit bin -> entry (not exact)
};

// Gives 0xRRGGBB with the top byte clear, which leaves 0xFFFFFFFF free to mean no colour in the
// code below.
std::uint32_t Pack(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Keeps the top five bits of each channel and closes them up to 15 bits. 0xFF8000 gives 0x7C00 for
// red, 0x0200 for green and 0 for blue, together 0x7E00.
std::uint32_t Bin(std::uint32_t c)
{
    return ((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F);
}

// Tries exact counting first and starts over with bins if there are too many colours. Pixels of
// the reserved colour are left out of both passes, so they neither shift an average nor use up a
// palette entry.
SHistogram Count(const std::vector<std::uint8_t>& rgb, std::size_t pixels, const QRgb* reserved)
{
    SHistogram h;
    // The mask drops the alpha byte, as packed pixels have none. Without a reserved colour the
    // value matches no pixel.
    const std::uint32_t skip = reserved != nullptr ? (*reserved & 0xFFFFFF) : 0xFFFFFFFFu;
    // Runs of one colour are common in charts, so the map is searched just when the colour
    // changes.
    std::uint32_t last = 0xFFFFFFFFu;
    std::size_t lastEntry = 0;
    for (std::size_t i = 0; i < pixels && h.exact; ++i) {
        const std::uint32_t c = Pack(&rgb[i * 3]);
        if (c == skip)
            continue;
        if (c != last) {
            auto [it, added] = h.exactIndex.try_emplace(c, static_cast<std::uint32_t>(h.entries.size()));
            if (added) {
                h.entries.push_back({});
                // Entry 65537 ends the exact pass. Its pixel is still added below, which does no
                // harm because the second pass discards these entries and begins at the first
                // pixel again.
                if (h.entries.size() > kMaxExactColours)
                    h.exact = false;
            }
            last = c;
            lastEntry = it->second;
        }
        SColourCount& e = h.entries[lastEntry];
        e.sum[0] += (c >> 16) & 0xFF;
        e.sum[1] += (c >> 8) & 0xFF;
        e.sum[2] += c & 0xFF;
        ++e.count;
    }
    // Sums are kept per pixel so that the 15-bit bins below average what
    // falls into them.
    if (h.exact)
        return h;
    h.exactIndex.clear();
    h.entries.clear();
    // One slot for each of the 2^15 bins; -1 marks a bin that no pixel has reached yet.
    h.binIndex.assign(32768, -1);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t c = Pack(&rgb[i * 3]);
        if (c == skip)
            continue;
        std::int32_t& index = h.binIndex[Bin(c)];
        if (index < 0) {
            index = static_cast<std::int32_t>(h.entries.size());
            h.entries.push_back({});
        }
        SColourCount& e = h.entries[static_cast<std::size_t>(index)];
        e.sum[0] += (c >> 16) & 0xFF;
        e.sum[1] += (c >> 8) & 0xFF;
        e.sum[2] += c & 0xFF;
        ++e.count;
    }
    return h;
}

struct SBox
{
    // Half open: end is one past the last entry, so the size is end - begin.
    std::size_t begin, end; // entries of the sorted list
    int axis = 0;
    int range = 0;
    std::uint64_t count = 0;
};

// Finds the longest side of a box and its pixel count from the average colours of its entries.
// Entries (10,0,0) and (50,60,0) spread 40, 60 and 0, so the axis becomes 1 and the range 60.
void Measure(const std::vector<SColourCount>& list, SBox& box)
{
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    box.count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const auto c = list[i].at();
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min<int>(lo[a], c[a]);
            hi[a] = std::max<int>(hi[a], c[a]);
        }
        box.count += list[i].count;
    }
    box.axis = 0;
    // The strict comparison leaves a tie with the earlier channel.
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[box.axis] - lo[box.axis])
            box.axis = a;
    box.range = hi[box.axis] - lo[box.axis];
}

// Median cut: the box with the largest spread times pixels is split at the
// weighted median of its longest side until there are enough boxes.
std::vector<QRgb> MedianCut(std::vector<SColourCount> list, int colours, std::vector<std::uint32_t>* counts)
{
    std::vector<QRgb> palette;
    if (list.empty())
        return palette;
    std::vector<SBox> boxes{{0, list.size()}};
    Measure(list, boxes[0]);
    while (static_cast<int>(boxes.size()) < colours) {
        // The size of the list stands for no box found, which ends the loop early when there are
        // fewer distinct colours than asked for.
        std::size_t best = boxes.size();
        std::uint64_t bestScore = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const std::uint64_t score = std::uint64_t(boxes[b].range) * boxes[b].count;
            // A box with one entry or no spread cannot be divided further. Among equal scores the
            // later box wins.
            if (boxes[b].end - boxes[b].begin > 1 && boxes[b].range > 0 && score >= bestScore) {
                best = b;
                bestScore = score;
            }
        }
        if (best == boxes.size())
            break;
        SBox box = boxes[best];
        const int axis = box.axis;
        // Sorting stays within this box's own section, so the ranges of the other boxes remain
        // valid.
        std::sort(
            list.begin() + static_cast<std::ptrdiff_t>(box.begin),
            list.begin() + static_cast<std::ptrdiff_t>(box.end),
            [axis](const SColourCount& a, const SColourCount& b) { return a.at()[axis] < b.at()[axis]; });
        std::uint64_t half = box.count / 2, seen = 0;
        std::size_t split = box.begin + 1;
        // Stops at the entry where half of the pixels are reached, and before the last one, so
        // both halves keep at least one entry. Counts 5, 1, 1, 1 give a half of 4, and the first
        // entry alone forms the low box.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            seen += list[i].count;
            split = i + 1;
            if (seen >= half)
                break;
        }
        SBox low{box.begin, split}, high{split, box.end};
        Measure(list, low);
        Measure(list, high);
        boxes[best] = low;
        boxes.push_back(high);
    }
    std::vector<std::pair<std::uint64_t, QRgb>> ranked;
    for (const SBox& box : boxes) {
        // The palette colour comes from the raw channel sums and not from averages of averages, so
        // each pixel has equal weight.
        std::array<std::uint64_t, 3> sum{};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int a = 0; a < 3; ++a)
                sum[a] += list[i].sum[a];
        auto channel = [&](int a) { return static_cast<int>((sum[a] + box.count / 2) / box.count); };
        ranked.push_back({box.count, qRgb(channel(0), channel(1), channel(2))});
    }
    // Most used colours come first; boxes with equal counts keep their order, so the same picture
    // gives the same palette.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, colour] : ranked) {
        palette.push_back(colour);
        if (counts != nullptr)
            counts->push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 0xFFFFFFFFu)));
    }
    return palette;
}

// Weighted squared distance with green counting most and blue least. The largest possible value is
// 9 x 255 x 255 = 585225, well below the starting 1 << 30. Entries before first are skipped, and
// the lowest index wins a tie.
std::uint8_t Nearest(const std::vector<QRgb>& palette, std::array<std::uint8_t, 3> c, std::size_t first)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = first; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - c[0], dg = qGreen(palette[i]) - c[1], db = qBlue(palette[i]) - c[2];
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
            if (d == 0)
                break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Runs the whole chain for the public functions below. Without mapPixels the result holds the
// palette alone and its pixels stay empty.
SIndexedImage Quantise(const std::vector<std::uint8_t>& rgb, int width, int height, int colours,
                       const QRgb* reserved, bool mapPixels)
{
    SIndexedImage out;
    out.width = width;
    out.height = height;
    // At most 256 entries, as the indices are stored in one byte each.
    colours = std::clamp(colours, 1, 256);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // A picture without pixels, or a buffer shorter than the size claims, yields an empty palette
    // and no pixels.
    if (pixels == 0 || rgb.size() < pixels * 3)
        return out;
    SHistogram h = Count(rgb, pixels, reserved);
    const std::size_t first = reserved != nullptr ? 1 : 0;
    // Goes in first, so the reserved colour has index 0; qRgb makes it opaque whatever alpha came
    // in.
    if (reserved != nullptr)
        out.palette.push_back(qRgb(qRed(*reserved), qGreen(*reserved), qBlue(*reserved)));
    std::vector<QRgb> cut = MedianCut(h.entries, colours - static_cast<int>(first), nullptr);
    if (cut.empty() && out.palette.empty())
        cut.push_back(qRgb(0, 0, 0));
    out.palette.insert(out.palette.end(), cut.begin(), cut.end());
    if (!mapPixels)
        return out;
    // Each counted colour (or bin) maps to its nearest entry once.
    std::vector<std::uint8_t> entryIndex(h.entries.size());
    for (std::size_t e = 0; e < h.entries.size(); ++e)
        entryIndex[e] = first < out.palette.size() ? Nearest(out.palette, h.entries[e].at(), first) : 0;
    out.pixels.resize(pixels);
    // Must be the same value as in Count: the reserved colour has no entry there, and looking it
    // up in exactIndex would throw.
    const std::uint32_t skip = reserved != nullptr ? (*reserved & 0xFFFFFF) : 0xFFFFFFFFu;
    std::uint32_t last = 0xFFFFFFFFu;
    std::uint8_t lastIndex = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t c = Pack(&rgb[i * 3]);
        // Looks up an index just when the colour changes, as in Count.
        if (c != last) {
            last = c;
            if (c == skip)
                lastIndex = 0;
            else if (h.exact)
                lastIndex = entryIndex[h.exactIndex.at(c)];
            else
                lastIndex = entryIndex[static_cast<std::size_t>(h.binIndex[Bin(c)])];
        }
        out.pixels[i] = lastIndex;
    }
    return out;
}

} // namespace

// The weights add up to 1000 and the 500 rounds, so white stays 255 and pure red becomes (76245 +
// 500) / 1000 = 76. Negative sizes count as zero, and a short buffer shortens the result.
std::vector<std::uint8_t> RgbToGrey(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    const std::size_t pixels = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    std::vector<std::uint8_t> grey(std::min(pixels, rgb.size() / 3));
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<std::uint8_t>(
            (299 * rgb[i * 3] + 587 * rgb[i * 3 + 1] + 114 * rgb[i * 3 + 2] + 500) / 1000);
    return grey;
}

// Entry i is grey level i, so the values from RgbToGrey can serve directly as indices into this
// palette.
std::vector<QRgb> GreyPalette()
{
    std::vector<QRgb> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = qRgb(i, i, i);
    return palette;
}

SIndexedImage QuantiseRgb(const std::vector<std::uint8_t>& rgb, int width, int height, int colours)
{
    return Quantise(rgb, width, height, colours, nullptr, true);
}

// The reserved colour holds index 0, which leaves up to 255 entries for the rest. Pixels of other
// colours are not mapped to index 0, even when it would be nearer.
SIndexedImage QuantiseRgbKeeping(const std::vector<std::uint8_t>& rgb, int width, int height, QRgb reserved)
{
    return Quantise(rgb, width, height, 256, &reserved, true);
}

std::vector<QRgb> PaletteFromRgb(const std::vector<std::uint8_t>& rgb, int width, int height, int colours)
{
    return Quantise(rgb, width, height, colours, nullptr, false).palette;
}
