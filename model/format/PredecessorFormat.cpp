#include "model/format/IntegerText.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"

#include <algorithm>

int CNumberFormat::ParseDependencyType(QStringView text, qsizetype& pos) const
{
    for (int type = 0; type < 4; ++type) {
        const QString& code = m_dependencyCodes[type];
        if (!code.isEmpty() && text.mid(pos).startsWith(code, Qt::CaseInsensitive)) {
            pos += code.size();
            return type;
        }
    }
    return -1;
}

QString CNumberFormat::DependencyCode(int type) const
{
    return LinkType::IsValid(type) ? m_dependencyCodes[type] : QString();
}

QString CNumberFormat::FormatPredecessorEntry(const QString& path, const QString& id, int type, int lag,
                                              bool brackets) const
{
    QString text = path.isEmpty() ? id : path + QLatin1Char('\\') + id;
    if (!LinkType::IsValid(type))
        type = LinkType::FinishToStart;
    // Only a lag without amount may be left out: a negative lag must stay.
    // A lag finer than the shown digits is written as it reads back: one
    // that shows as 0 is none ("3", not "3FS+0d").
    lag = RoundToShownDigits(lag);
    const CPackedDuration lagValue = CPackedDuration::FromPacked(lag);
    if (type == LinkType::FinishToStart && !lagValue.HasAmount())
        return text;
    if (brackets)
        text += QLatin1Char('[');
    text += m_dependencyCodes[type];
    if (lagValue.HasAmount()) {
        const QString lagText = FormatPackedDurationEx(lag, DurationStyle::Letters);
        if (!lagText.startsWith(m_minusSign))
            text += QLatin1Char('+');
        text += lagText;
    }
    if (brackets)
        text += QLatin1Char(']');
    return text;
}

QString CNumberFormat::FormatPredecessorById(const QString& path, int id, int type, int lag) const
{
    return FormatPredecessorEntry(path, QString::number(id), type, lag, false);
}

bool CNumberFormat::ParsePredecessorText(QStringView text, QString& path, int& id, int& type, int& lag) const
{
    // A bare id ("1002"), the entry a saved chart holds for most links, is
    // read from its digits: a finish-to-start link without lag, as the scan
    // below reads it. Nine digits at most, so that the id fits.
    if (!text.isEmpty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int value = 0;
        for (const QChar c : text)
            value = value * 10 + (c.unicode() - u'0');
        if (value <= 0)
            return false;
        path = QString();
        id = value;
        type = LinkType::FinishToStart;
        lag = RoundToShownDigits(CPackedDuration(0, DurationUnit::Days).Packed());
        return true;
    }
    text = text.trimmed();
    const qsizetype separator = text.lastIndexOf(QLatin1Char('\\'));
    const QStringView entry = separator < 0 ? text : text.mid(separator + 1);
    qsizetype pos = 0;
    int idValue = 0;
    if (!ScanDecimalInt(entry, pos, idValue) || idValue <= 0)
        return false;
    pos = SkipBlanks(entry, pos);
    // The bracketed form that FormatPredecessorEntry writes reads back too.
    const bool bracketed = pos < entry.size() && entry[pos] == QLatin1Char('[');
    if (bracketed)
        ++pos;
    int typeValue = LinkType::FinishToStart;
    const int code = ParseDependencyType(entry, pos);
    if (code >= 0)
        typeValue = code;
    QStringView lagText = entry.mid(pos).trimmed();
    if (bracketed) {
        if (!lagText.endsWith(QLatin1Char(']')))
            return false;
        lagText = lagText.chopped(1).trimmed();
    }
    int lagValue = CPackedDuration(0, DurationUnit::Days).Packed();
    if (!lagText.isEmpty() && !ParseDuration(lagText, lagValue, true, true, true))
        return false;
    path = separator < 0 ? QString() : text.left(separator).toString();
    id = idValue;
    type = typeValue;
    // Stored as it is shown, so that the written entry reads back the same.
    lag = RoundToShownDigits(lagValue);
    return true;
}
