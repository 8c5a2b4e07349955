#include "core/SettingsStore.h"

namespace tv {

namespace {
QString& overrideFile()
{
    static QString file;
    return file;
}
const QString kApplication = QStringLiteral("ZAV-QOR");
const QString kSection = QStringLiteral("Setting");
} // namespace

std::unique_ptr<QSettings> SettingsStore::open()
{
    std::unique_ptr<QSettings> s = overrideFile().isEmpty()
                                       ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                                     kApplication, kApplication)
                                       : std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    s->beginGroup(kSection);
    return s;
}

QString SettingsStore::get(const QString& key, const QString& defaultValue)
{
    return open()->value(key, defaultValue).toString();
}

void SettingsStore::save(const QString& key, const QString& value)
{
    auto s = open();
    s->setValue(key, value);
    s->sync();
}

void SettingsStore::remove(const QString& key)
{
    auto s = open();
    s->remove(key);
    s->sync();
}

QString SettingsStore::location()
{
    return open()->fileName();
}

void SettingsStore::useFile(const QString& iniFile)
{
    overrideFile() = iniFile;
}

} // namespace tv
