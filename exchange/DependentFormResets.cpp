/*
 * Turns the import of one form into the voiding of edit checks on the forms computed from it. A
 * fixed table gives, by imported form, which form numbers, periods and schools are reached; each
 * matching entry becomes an SQL condition joining status rows to the import rows. An UPDATE with a
 * RETURNING clause then clears the checks, and the rows it returns become log lines. The temporary
 * table of import rows must be filled on the same connection before clearDependentChecks runs.
 */
#include "exchange/DependentFormResets.h"

#include "core/FiscalYearText.h"
#include "core/FormSteps.h"
#include "exchange/import/ImportRows.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"

#include <QMultiMap>
#include <QStringList>
#include <algorithm>
#include <tuple>

namespace tv::exchange {

const QList<DependentFormReset>& dependentFormResets()
{
    // A form may have several entries, and each is applied by itself: ATT_CS_BG_U voids form 45 in
    // later periods when period 2 is imported, and form 50 in the imported period whichever that
    // is.
    static const QList<DependentFormReset> resets{
        {"ATT_SD", {}, {110, 111, 112, 95}, false, false},
        {"INFANTFUNDING", {1, 2}, {102}, true, true},
        {"ATT_CS_BG_U", {2}, {45}, true, true},
        {"ATT_CS_BG_U", {}, {50}, false, true},
        {"ATT_CS_RL", {2}, {41}, true, true},
        {"ATTCSBGCOE", {2}, {49}, true, true},
        {"ATTCOE", {}, {95, 88}, false, false},
        {"ATTCOECCSE", {}, {88}, false, false},
    };
    return resets;
}

namespace {
QString numbers(const QList<int>& values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return texts.join(QStringLiteral(", "));
}
} // namespace

QString dependentResetMatch(const DependentFormReset& reset, const QString& s, const QString& imported)
{
    // For the ATT_CS_RL entry with aliases s and l this gives: s.FORM_NO IN (41) AND l.period IN
    // (2) AND s.PERIOD_ID > l.period AND s.PERIOD_ID <= 3 AND s.SCHOOL_ID = l.school.
    QString match = QStringLiteral("%1.FORM_NO IN (%2)").arg(s, numbers(reset.forms));
    if (!reset.periods.isEmpty())
        match += QStringLiteral(" AND %1.period IN (%2)").arg(imported, numbers(reset.periods));
    // With later periods, an import of period 1 reaches 2 and 3, one of period 2 reaches 3 alone,
    // and one of period 3 reaches none.
    match += reset.laterPeriods ? QStringLiteral(" AND %1.PERIOD_ID > %2.period AND %1.PERIOD_ID <= 3").arg(s, imported)
                                : QStringLiteral(" AND %1.PERIOD_ID = %2.period").arg(s, imported);
    if (reset.sameSchool)
        match += QStringLiteral(" AND %1.SCHOOL_ID = %2.school").arg(s, imported);
    return match;
}

// Runs the statement to its end and gathers its rows before any name is looked up. The columns are
// read by position, so the statement must return district, school, year, period and form in that
// order.
QString clearedChecks(Connection& working, const QString& clearing, const QVariantList& params, const QString& why)
{
    struct Cleared {
        qint64 district, school;
        int year, period, form;
        auto key() const { return std::tie(district, school, period, form, year); }
    };
    QVector<Cleared> cleared;
    PreparedStatement clear(working, clearing);
    clear.forEachRow(params, [&](const QVariantList& v) {
        cleared.append({v[0].toLongLong(), v[1].toLongLong(), v[2].toInt(), v[3].toInt(), v[4].toInt()});
    });
    // Leaving here also keeps the catalogue query below from being built with an empty list.
    if (cleared.isEmpty())
        return {};
    // std::unique drops only neighbours, so the sort must come first and use the same key; it also
    // sets the order of the log lines.
    std::sort(cleared.begin(), cleared.end(), [](const Cleared& a, const Cleared& b) { return a.key() < b.key(); });
    cleared.erase(std::unique(cleared.begin(), cleared.end(), [](const Cleared& a, const Cleared& b) { return a.key() == b.key(); }),
                  cleared.end());
    // The names and steps of the forms met (a form the catalogue lacks by its number).
    QStringList formNumbers;
    for (const Cleared& c : cleared)
        formNumbers << QString::number(c.form);
    // The catalogue may hold several names for one form number, hence a multimap; such a form gets
    // a line for each name.
    QMultiMap<int, QPair<QString, QString>> forms;
    PreparedStatement named(working, QStringLiteral("SELECT DISTINCT FORM_NO, coalesce(FORM_DISPLAY_NAME, 'form ' || FORM_NO), "
                                                    "coalesce(FORM_NAME, '') FROM main.ZAV_VELK_FORMS WHERE FORM_NO IN (%1) "
                                                    "ORDER BY 1, 2, 3")
                                         .arg(formNumbers.join(QStringLiteral(", "))));
    named.forEachRow({}, [&](const QVariantList& v) { forms.insert(v[0].toInt(), {v[1].toString(), v[2].toString()}); });
    QString log;
    for (const Cleared& c : cleared) {
        QList<QPair<QString, QString>> of = forms.values(c.form);
        if (of.isEmpty())
            of = {{QStringLiteral("form ") + QString::number(c.form), QString()}};
        // QMultiMap hands back the values of a key latest first, so they are sorted again by
        // display name, then form name.
        std::sort(of.begin(), of.end());
        for (const auto& [display, name] : of)
            log += QStringLiteral("Edit Check Cleared: LEA %1, %2, %3: %4 Open the form and %5 it, then export it.\r\n")
                       .arg(tv::import::cdsCode(c.district, c.school), yearAndPeriodName(c.year, c.period), display, why,
                            tv::checkingSave(name));
    }
    return log;
}

// Runs up to two updates for each entry of the form. `params` is bound anew for each, as
// `imported` stands once in either statement. `alsoSet` must give the same result when applied
// twice, since rows cleared by the first update also meet the second one's condition.
QString clearDependentChecks(Connection& working, const QString& upper, const QString& display, const QString& imported,
                             const QVariantList& params, const QString& alsoSet)
{
    QString log;
    for (const DependentFormReset& reset : dependentFormResets()) {
        if (upper != QLatin1String(reset.group))
            continue;
        const QString reached =
            QStringLiteral("rowid IN (SELECT s.rowid FROM temp.tv_import_rows l JOIN main.LEA_FORMS_STATUS s ON "
                           "s.FISCAL_YEAR = l.year AND s.COUNTY_ID = l.county AND s.SCHOOL_DISTRICT_ID = l.district WHERE "
                           "%1 AND s.NUM_RECORD > 0 AND %2)")
                .arg(imported, dependentResetMatch(reset, QStringLiteral("s"), QStringLiteral("l")));
        // A row whose check is gone already keeps it gone: only the rows that had one change, so
        // each row the statement returns is one whose check it cleared.
        log += clearedChecks(
            working,
            QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = NULL%1 WHERE LAST_EDIT_CHECK_DATE IS NOT "
                           "NULL AND %2 RETURNING SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, FORM_NO")
                .arg(alsoSet.isEmpty() ? QString() : QStringLiteral(", ") + alsoSet, reached),
            params,
            QStringLiteral("it is computed from the %1 this import brought, so its edit check was cleared, as a save of "
                           "that form clears it.")
                .arg(display));
        // The rest of the reset holds for every row reached, checked or not, as a save of the form
        // sets it there.
        if (!alsoSet.isEmpty())
            working.execute(QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET %1 WHERE LAST_EDIT_CHECK_DATE IS NULL AND %2")
                                .arg(alsoSet, reached),
                            params);
    }
    return log;
}

} // namespace tv::exchange
