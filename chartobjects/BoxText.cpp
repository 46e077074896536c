/*
 * Splits a box's text into TAB-separated fields and LF-separated lines without copying, so the
 * returned views hold only as long as the caller's text does.
 */
#include "chartobjects/BoxText.h"

std::string_view BoxField(std::string_view text, int n)
{
    if (n < 0)
        return {};
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    const std::size_t end = text.find('\t', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::vector<std::string_view> BoxFieldLines(std::string_view text, int n)
{
    std::vector<std::string_view> lines;
    if (n < 0)
        return lines;
    const std::string_view field = BoxField(text, n);
    // A missing field comes back with a null pointer, while a present but empty one points into
    // text: "A\t" gives one empty line for field 1 and none for field 2.
    if (field.data() == nullptr && n > 0)
        return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = field.find('\n', start);
        std::string_view line =
            field.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        line = line.substr(0, line.find('\r'));
        lines.push_back(line);
        if (lf == std::string_view::npos)
            break;
        start = lf + 1;
    }
    return lines;
}
