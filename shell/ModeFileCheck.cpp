#include "shell/ModeFileCheck.h"

#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseLock.h"
#include "core/WholeCheck.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

QString kindText(ModeFileKind kind)
{
    return kind == ModeFileKind::Reconciliation ? QStringLiteral("reconciliation file")
                                                : QStringLiteral("forecasting database");
}

// Who gives a sound copy, or the step that makes one, on the screen where the message is read.
QString soundCopyText(ModeFileKind kind, const QString& path, int forecastYear)
{
    if (kind == ModeFileKind::Forecasting)
        return QStringLiteral("To build it again, choose FY %1-%2 under Tools > Forecasting again and answer Yes when "
                              "asked whether to copy the latest data into it; the damaged file is then kept aside in "
                              "its Backups folder.")
            .arg(2003 + forecastYear)
            .arg(2004 + forecastYear);
    QString text = QStringLiteral("Ask the state for the reconciliation file again and choose it here.");
    // A copy of the backup is chosen from a folder of its own: put under the damaged file's name,
    // the files SQLite keeps beside that one would be played into it.
    if (const std::optional<BackupEntry> good = newestGoodBackup(path))
        text += QStringLiteral(" Its newest good backup is\n%1\nmade %2 before %3: a copy of it named %4 in a folder of "
                               "its own can be chosen here as well.")
                    .arg(QDir::toNativeSeparators(good->path), backupTimeText(*good), good->cameBefore(),
                         QFileInfo(path).fileName());
    return text;
}

} // namespace

QString modeFileRefusal(ModeFileKind kind, const QString& path, int forecastYear)
{
    const WholeCheck check = checkFileWhole(path);
    switch (check.verdict) {
    case WholeCheck::Verdict::Sound:
        // Its whole file passed: a claim taken over from a copy that ended uncleanly owes no other check.
        if (const std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(path))
            claim->markChecked();
        return {};
    case WholeCheck::Verdict::Damaged:
        return damagedFileRefusalText(kindText(kind), path, check.detail, soundCopyText(kind, path, forecastYear));
    case WholeCheck::Verdict::Unread:
        break;
    }
    return QStringLiteral("The %1\n%2\ncould not be read to check it (the database says: %3), so it was not opened. "
                          "Try again in a moment.")
        .arg(kindText(kind), QDir::toNativeSeparators(path), check.detail);
}

QString modeFileRefusal(ModeFileKind kind, const DatabaseFileError& refused, int forecastYear)
{
    const DatabaseCheck& check = refused.check();
    if (check.fault != DatabaseFault::Damaged && check.fault != DatabaseFault::NotADatabase)
        return {};
    const QString words = !check.detail.isEmpty() ? check.detail
                          : check.fault == DatabaseFault::NotADatabase ? QStringLiteral("file is not a database")
                                                                       : QStringLiteral("database disk image is malformed");
    return damagedFileRefusalText(kindText(kind), check.path, words, soundCopyText(kind, check.path, forecastYear));
}

} // namespace tv
