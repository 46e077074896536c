// The calendar file: one <calendar> element, loaded by new documents and
// saved by the calendar dialog as the default calendar.
#include "model/calendar/Calendar.h"

#include "model/xml/ReadContext.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlRootHandler.h"
#include "model/xml/XmlWriter.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool CCalendar::SaveToFile(const QString& path, QString* error) const
{
    // The XML is built in memory first, so a writer error returns before the target file is
    // opened.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CXmlWriter writer(&buffer);
        writer.WriteDeclaration();
        WriteXml(writer);
        if (!writer.Flush()) {
            if (error != nullptr)
                *error = writer.ErrorString();
            return false;
        }
    }
    // The old file stays whole until every byte of the new one is written.
    QSaveFile file(path);
    const QByteArray& bytes = buffer.data();
    // A short write counts as a failure. Only commit puts the new file in place of the old; on an
    // earlier return QSaveFile discards what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool CCalendar::LoadFromFile(const QString& path, QString* error)
{
    return Load([&path](CXmlReader& reader, CXmlHandler& handler) { return reader.ParseFile(path, handler); },
                error);
}

bool CCalendar::LoadFromText(QByteArrayView text, QString* error)
{
    return Load([text](CXmlReader& reader, CXmlHandler& handler) { return reader.Parse(text, handler); }, error);
}

// The shared path of both loaders, which differ only in the parse call they pass in. On failure
// the calendar ends up reset, not as it was before the call.
bool CCalendar::Load(const std::function<bool(CXmlReader&, CXmlHandler&)>& parse, QString* error)
{
    // Read into a copy, so that a file that fails half-way leaves nothing of
    // itself behind.
    CCalendar read;
    CXmlRootHandler<CCalendar> handler(read, u"calendar");
    CXmlReader reader;
    const bool parsed = parse(reader, handler);
    const CReadContext& context = reader.Context();
    // A parse that succeeds but leaves messages in the context is refused too, so a calendar is
    // taken whole or not at all. The error text is then all of the context's text, otherwise its
    // first error.
    if (!parsed || !context.Messages().empty()) {
        if (error != nullptr)
            *error = parsed ? context.Text() : context.FirstError();
        Reset();
        return false;
    }
    CopyFrom(read);
    return true;
}

bool CCalendar::SaveDefault(const QString& programFolder) const
{
    const QString path = GetDefaultCalendarPath(programFolder);
    return !path.isEmpty() && SaveToFile(path);
}

bool CCalendar::LoadDefault(const QString& programFolder, CReadContext* report)
{
    const QString path = GetDefaultCalendarPath(programFolder);
    // A default calendar that does not exist gives false without a notice; the report hears only
    // of a file that is there but fails to load.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        Reset();
        return false;
    }
    QString error;
    if (LoadFromFile(path, &error))
        return true;
    if (report != nullptr)
        report->AddNotice(FormatResourceString(StringId::BadCalendarFile, path, error));
    // No Reset is needed here, as Load has already done it on failure.
    return false;
}

QString FindDefaultCalendarFolder(const QString& programFolder)
{
    const QString users = GetUserDataFolder();
    // The user's folder wins only if it already holds a calendar file; the program folder is
    // returned without such a check.
    return !users.isEmpty() && QFileInfo::exists(GetDefaultCalendarPath(users)) ? users : programFolder;
}

bool SaveUsersDefaultCalendar(const CCalendar& calendar)
{
    const QString users = GetUserDataFolder();
    // The folder has to exist before SaveDefault, because QSaveFile creates no directories; mkpath
    // also succeeds when it is already there.
    return !users.isEmpty() && QDir().mkpath(users) && calendar.SaveDefault(users);
}
