#include "platform/KeyLocks.h"

#include "platform/InstalledHook.h"

#include <QDir>
#include <QFile>
#include <QStringList>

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

CInstalledHook<KeyLockReader> installedKeyLockReader;

} // namespace

SKeyLocks ReadKeyLocks()
{
    return installedKeyLockReader.Call(ReadSystemKeyLocks);
}

KeyLockReader* SetKeyLockReader(KeyLockReader* reader)
{
    return installedKeyLockReader.Install(reader);
}
