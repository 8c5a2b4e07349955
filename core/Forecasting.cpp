/*
 * Names the forecasting files by forecast year and refreshes the three tables in them that keep
 * the original rows.
 */
#include "core/Forecasting.h"

#include <QDir>
#include <QStringList>

namespace tv {

namespace {
// Indexed by forecast year. The text is also part of the file name, so changing one makes the
// program look for a different file.
const char* const kYearTexts[kForecastYears] = {"2003 - 04", "2004 - 05", "2005 - 06", "2006 - 07"};

struct Frozen {
    const char* table;
    const char* actual;
};
const Frozen kFrozen[] = {
    {"Param", "ParamActual"},
    {"Preload", "PreloadActual"},
    {"LeaSelpaParams", "LeaSelpaParamsActual"},
};
} // namespace

QString forecastYearText(int year)
{
    return year >= 0 && year < kForecastYears ? QLatin1String(kYearTexts[year]) : QString();
}

// A year outside 0 to 3 is not refused: its text is empty, and the path ends in
// "REZARA_Forecast.db".
QString forecastFilePath(const QString& basePath, int year)
{
    return QDir(basePath).filePath(QStringLiteral("Data/REZARA_Forecast") + forecastYearText(year) + QStringLiteral(".db"));
}

// Tables are handled one after another, so an error at the second leaves the first already
// replaced; only the caller's transaction can undo that.
void takeForecastSnapshot(Connection& db)
{
    for (const Frozen& f : kFrozen) {
        const QString table = db.canonicalTable(QLatin1String(f.table));
        if (table.isEmpty())
            throw DbError(QStringLiteral("The table %1 is not in the database.").arg(QLatin1String(f.table)));
        const QString actual = db.canonicalTable(QLatin1String(f.actual));
        if (actual.isEmpty()) {
            db.execute(QStringLiteral("CREATE TABLE ") + quoteIdentifier(QLatin1String(f.actual)) +
                       QStringLiteral(" AS SELECT * FROM ") + quoteIdentifier(table));
            continue;
        }
        // Naming the columns on both sides matches them by name, so the two tables may hold them
        // in a different order.
        QStringList columns;
        for (const ColumnInfo& c : db.columns(actual))
            columns << quoteIdentifier(c.name);
        const QString list = columns.join(QStringLiteral(", "));
        db.execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(actual));
        db.execute(QStringLiteral("INSERT INTO ") + quoteIdentifier(actual) + QStringLiteral(" (") + list +
                   QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") + quoteIdentifier(table));
    }
}

} // namespace tv
