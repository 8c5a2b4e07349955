/*
 * Moves the period and the base folder between the settings store and the global context.
 * gPeriodSetting keeps the raw text beside the numeric ReportPeriod, because "2" and "PY_P2" both
 * give period 2 and only the text tells them apart. ReadSettings() may build the base folder from
 * ReportYear, so the year must be set before it runs.
 */
#include "core/PeriodSettings.h"

#include "core/FiscalYearText.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"

#include <QDir>
#include <QSet>

QString gPeriodSetting;

namespace {

const QString kPeriodKey = QStringLiteral("Period");
const QString kBasePathKey = QStringLiteral("BasePath");
const QString kCorrectedP2 = QStringLiteral("PY_P2");
const QString kCorrectedAnnual = QStringLiteral("PY_ANNUAL");

// The report period of a "Period" value the program writes; 0 for any other value.
int periodOf(const QString& setting)
{
    if (setting.isEmpty() || setting == QLatin1String("1"))
        return 1;
    if (setting == QLatin1String("2") || setting == kCorrectedP2)
        return 2;
    if (setting == QLatin1String("3") || setting == kCorrectedAnnual)
        return 3;
    return 0;
}

} // namespace

void ReadSettings()
{
    const QString setting = tv::SettingsStore::get(kPeriodKey);
    const int period = periodOf(setting);
    if (period != 0) {
        gPeriodSetting = setting;
        clsGlobalParam::global().ReportPeriod = period;
    } else {
        // An unknown value would otherwise give a period the program has no data for, or turn
        // on correction mode through a stray "PY" prefix.
        static QSet<QString> reported;
        // Noted before the message opens, so a call made while the box is up does not report the
        // same value again.
        if (!reported.contains(setting)) {
            reported.insert(setting);
            tv::showMessage(QStringLiteral("The period setting \"%1\" is not known; the period P-1 is used.").arg(setting),
                            tv::PromptIcon::Warning);
        }
        gPeriodSetting.clear();
        clsGlobalParam::global().ReportPeriod = 1;
    }
    clsGlobalParam::global().BasePath = tv::SettingsStore::get(kBasePathKey);
    if (clsGlobalParam::global().BasePath.isEmpty()) {
        clsGlobalParam::global().BasePath = QDir::toNativeSeparators(
            QDir(QDir::rootPath()).filePath(QStringLiteral("ZAV-QOR/FY%1").arg(clsGlobalParam::global().ReportYear)));
        // This writes the period too: with an empty base path, an unknown period in the store is
        // replaced by "1".
        SaveSettings();
    }
}

bool SaveBasePath()
{
    return tv::SettingsStore::save(kBasePathKey, clsGlobalParam::global().BasePath);
}

void SaveSettings()
{
    SaveBasePath();
    // A correction value wins over ReportPeriod, since the number alone would store "PY_P2" as "2"
    // and lose the mode. Code that changes the period must therefore change gPeriodSetting as
    // well.
    if (gPeriodSetting == kCorrectedP2 || gPeriodSetting == kCorrectedAnnual)
        tv::SettingsStore::save(kPeriodKey, gPeriodSetting);
    else
        tv::SettingsStore::save(kPeriodKey, QString::number(clsGlobalParam::global().ReportPeriod));
}

QString getPeriodText()
{
    clsGlobalParam& g = clsGlobalParam::global();
    g.PeriodText = g.ReportPeriod >= 1 && g.ReportPeriod <= 3 ? tv::periodName(g.ReportPeriod) : QString();
    return g.PeriodText;
}
