#include "platform/KeyLocks.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <utility>

namespace {

// The keyboards' lights under /sys/class/leds ("input3::capslock"); the
// lock is on when any keyboard lights it. Nothing there (another system, a
// machine without a keyboard) reads as all off.
bool AnyLightOn(const QStringList& lights)
{
    for (const QString& light : lights) {
        QFile brightness(light + QStringLiteral("/brightness"));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

QStringList Lights(const char* suffix)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    QStringList paths;
    for (const QString& name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System))
        if (name.endsWith(QLatin1String(suffix)))
            paths.append(leds.filePath(name));
    return paths;
}

SKeyLocks ReadSystemKeyLocks()
{
    // Keyboards come and go seldom: the lights are looked up once.
    static const QStringList caps = Lights("::capslock");
    static const QStringList num = Lights("::numlock");
    static const QStringList scroll = Lights("::scrolllock");
    return {AnyLightOn(caps), AnyLightOn(num), AnyLightOn(scroll)};
}

std::function<SKeyLocks()>& Reader()
{
    static std::function<SKeyLocks()> reader;
    return reader;
}

} // namespace

SKeyLocks ReadKeyLocks()
{
    return Reader() ? Reader()() : ReadSystemKeyLocks();
}

void SetKeyLockReader(std::function<SKeyLocks()> reader)
{
    Reader() = std::move(reader);
}
