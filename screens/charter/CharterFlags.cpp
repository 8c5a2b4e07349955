/*
 * Finds the tracks whose stored days a save would delete and asks the user first. The names from
 * storedTrackNames go to ceaseNoDeletes, which words its prompt through ceaseNoQuestion.
 */
#include "screens/charter/CharterFlags.h"

#include "core/PromptService.h"
#include "platform/Recordset.h"

bool gbOptionDayYes = false;
bool gbTrackChangeRefused = false;

namespace charterdays {

namespace {

double storedTrackFigure(const tv::Recordset& row, const QString& column)
{
    // A missing column and a null both count as 0, so neither makes a track look filled.
    if (!row.hasField(column))
        return 0.0;
    const QVariant value = row.value(column);
    return value.isNull() ? 0.0 : value.toDouble();
}

} // namespace

QStringList storedTrackNames(const tv::Recordset& row, const QStringList& trackMembers, const QString& shown)
{
    QStringList names;
    if (row.isEmpty() || row.eof())
        return names;
    for (const QChar letter : QStringLiteral("ABCDE")) {
        if (shown == QStringLiteral("Track ") + letter)
            continue;
        for (const QString& member : trackMembers) {
            if (storedTrackFigure(row, letter + member) != 0) {
                names << QStringLiteral("Track ") + letter;
                // One nonzero figure is enough; stopping here names the track once.
                break;
            }
        }
    }
    return names;
}

QString ceaseNoQuestion(const QStringList& tracks)
{
    // Three tracks read "Track A, Track C and Track E"; a single one stands alone.
    QString named = tracks.value(0);
    if (tracks.size() > 1)
        named = QStringList(tracks.mid(0, tracks.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                tracks.last();
    return QStringLiteral("The answer No to \"Did the charter school cease operation during the current fiscal "
                          "year?\" deletes the days of operation stored for %1.\r\n\r\nSave and delete them?")
        .arg(named);
}

bool ceaseNoDeletes(const QStringList& tracks)
{
    // An empty list returns true before any prompt is shown.
    return tracks.isEmpty() ||
           tv::askBeforeLoss(ceaseNoQuestion(tracks), QStringLiteral("Delete?")) == tv::PromptButton::Yes;
}

} // namespace charterdays
