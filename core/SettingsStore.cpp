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

std::unique_ptr<QSettings> SettingsStore::open(const QString& section)
{
    std::unique_ptr<QSettings> s = overrideFile().isEmpty()
                                       ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                                     kApplication, kApplication)
                                       : std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    s->beginGroup(section.isEmpty() ? kSection : section);
    return s;
}

QString SettingsStore::get(const QString& key, const QString& defaultValue)
{
    return open()->value(key, defaultValue).toString();
}

bool SettingsStore::save(const QString& key, const QString& value)
{
    return saveIn(kSection, key, value);
}

QString SettingsStore::getIn(const QString& section, const QString& key)
{
    return open(section)->value(key).toString();
}

bool SettingsStore::saveIn(const QString& section, const QString& key, const QString& value)
{
    auto s = open(section);
    // The start saves the program folder every time: an unchanged value is not written again, so
    // the file is not rewritten and flushed to disk at every start. An unwritable store is still
    // told, as a write would have told it.
    if (s->contains(key) && s->value(key).toString() == value)
        return s->status() == QSettings::NoError && s->isWritable();
    s->setValue(key, value);
    s->sync();
    return s->status() == QSettings::NoError;
}

void SettingsStore::remove(const QString& key)
{
    auto s = open();
    s->remove(key);
    s->sync();
}

bool SettingsStore::removeIn(const QString& section, const QString& key)
{
    auto s = open(section);
    if (!s->contains(key))
        return true;
    s->remove(key);
    s->sync();
    return s->status() == QSettings::NoError;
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
