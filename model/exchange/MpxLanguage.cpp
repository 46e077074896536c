#include "model/exchange/MpxLanguage.h"

#include "model/exchange/MpxFields.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectLocale.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

const QChar kLanguageQuote = QLatin1Char('"');
constexpr int kConstraintTypeList = 0; // the value list of "Constraint Type"
constexpr int kGerman = 0x07;

// Start words of the task model's text names that decide a language.
struct SLanguageWord
{
    const char16_t* word;
    int language;
};
constexpr SLanguageWord kStartWords[] = {
    {u"Début", 0x0C},  {u"Comienzo", 0x0A},  {u"Inizio", 0x10},     {u"Anfang", 0x07},
    {u"התחלה", 0x0D},  {u"Startdato", 0x06}, {u"Startdatum", 0x1D}, {u"Begindatum", 0x13},
    {u"開始日", 0x11}, {u"開始時間", 0x04},  {u"Начало", 0x19},
};
constexpr SLanguageWord kOutlineLevelWords[] = {
    {u"Niveau hiérarchique", 0x0C},
    {u"Nivel de esquema", 0x0A},
    {u"Livello struttura", 0x10},
    {u"Gliederungsebene", 0x07},
    {u"רמה", 0x0D},
    {u"Disposisjonsnivå", 0x14},
    {u"ｱｳﾄﾗｲﾝ ﾚﾍﾞﾙ", 0x11},
};

// The language a text name of the task model decides: the name's bytes are
// read in each candidate language's code page, as that language's program
// wrote them.
// A file that declares another character set (UTF-8) is read in that too.
int LanguageOfName(const QByteArray& bytes, const QByteArray& declared, const SLanguageWord* words,
                   size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        for (const QByteArray& encoding : {MpxAnsiEncoding(words[i].language), declared}) {
            QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
            const QString name = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
            if (name.trimmed().compare(QString::fromUtf16(words[i].word), Qt::CaseInsensitive) == 0)
                return words[i].language;
        }
    }
    return 0;
}

// The language the text name of the task model's start or outline-level
// column decides: names (record 60) and numbers (record 61) as split, the
// names as Latin-1 so that each byte stays one character.
int LanguageOfTaskModel(const QStringList& names, const QStringList& numbers, const QByteArray& encoding)
{
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        const int number = MpxRecordNumber(numbers[i]);
        if (number != MpxTaskField::OutlineLevel && number != MpxTaskField::Start)
            continue;
        const QByteArray name = names[i].toLatin1();
        return number == MpxTaskField::Start
                   ? LanguageOfName(name, encoding, kStartWords, std::size(kStartWords))
                   : LanguageOfName(name, encoding, kOutlineLevelWords, std::size(kOutlineLevelWords));
    }
    return 0;
}

// The language of the first task's words: a yes word of its "Summary" or
// "Critical" column other than German decides; else its constraint type's
// words, else the German yes word. numbers: the task model (record 61).
int LanguageOfFirstTask(const QByteArray& line, const QStringList& numbers, QChar separator,
                        const QByteArray& encoding)
{
    // The task's words in the file's declared encoding.
    QStringDecoder declared(encoding.constData(), QStringDecoder::Flag::Stateless);
    const QString latin1 = QString::fromLatin1(line);
    const QString decoded = declared.isValid() ? declared.decode(line) : latin1;
    QStringList values;
    SplitDelimitedLine(decoded.trimmed(), separator, kLanguageQuote, values);
    std::vector<int> columns;
    if (!numbers.isEmpty()) {
        columns.push_back(FieldId::Unknown);
        for (qsizetype i = 1; i < numbers.size(); ++i)
            columns.push_back(FieldOfMpxNumber(MpxRecordNumber(numbers[i])));
    }
    const auto positionOf = [&columns](std::initializer_list<int> wanted) {
        for (size_t i = 1; i < columns.size(); ++i)
            if (std::find(wanted.begin(), wanted.end(), columns[i]) != wanted.end())
                return static_cast<int>(i);
        return -1;
    };
    const auto valueAt = [&values](int position) {
        return position < values.size() ? values[position] : QString();
    };
    int yesLanguage = 0;
    const int flag = positionOf({FieldId::Summary, FieldId::Critical});
    if (flag > 0) {
        yesLanguage = CNumberFormat::LanguageFromYesWord(valueAt(flag).trimmed());
        if (yesLanguage != 0 && yesLanguage != kGerman)
            return yesLanguage;
    }
    const int constraint = positionOf({FieldId::ConstraintType});
    // Constraint words are known in fewer languages than yes words: a
    // German "Ja" still decides when they say nothing.
    const int constraintLanguage =
        constraint > 0 ? GetFieldTable().FindEnumLanguage(kConstraintTypeList, valueAt(constraint).trimmed())
                       : 0;
    return constraintLanguage != 0 ? constraintLanguage : yesLanguage;
}

} // namespace

int DetectMpxLanguage(const QString& path, QChar separator, const QByteArray& encoding)
{
    // Raw bytes: the words of some languages are only known in their own
    // code pages.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QStringList names;   // record 60
    QStringList numbers; // record 61
    while (!file.atEnd()) {
        const QByteArray bytes = file.readLine();
        const QString line = QString::fromLatin1(bytes);
        switch (static_cast<MpxRecord>(MpxRecordNumber(line))) {
        case MpxRecord::TaskNames:
            SplitDelimitedLine(line.trimmed(), separator, kLanguageQuote, names);
            break;
        case MpxRecord::TaskModel:
            SplitDelimitedLine(line.trimmed(), separator, kLanguageQuote, numbers);
            if (numbers.size() == names.size()) {
                if (const int language = LanguageOfTaskModel(names, numbers, encoding))
                    return language;
            }
            break;
        case MpxRecord::Task:
            return LanguageOfFirstTask(bytes, numbers, separator, encoding);
        default:
            break;
        }
    }
    return 0;
}
