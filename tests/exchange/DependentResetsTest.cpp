// The import's dependent-form resets, which name each check they clear from the statement that
// clears it, held against the way they were computed before (the rows to name read by a join of
// their own, then the same join again in the update), over status rows and import rows drawn at
// random: the same lines in the same order, and the same status rows left.
#include "exchange/DependentFormResets.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/ImportWriter.h"
#include "support/TestSupport.h"

#include "core/FiscalYearText.h"
#include "core/FormSteps.h"
#include "platform/Recordset.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tv::import::ImportGroup;

// As the import computed it before: the lines by a SELECT DISTINCT of the update's join.
void resetsAsBefore(tv::Connection& working, const ImportGroup& g, QString& log)
{
    const QString upper = g.name.toUpper();
    for (const tv::exchange::DependentFormReset& reset : tv::exchange::dependentFormResets()) {
        if (upper != QLatin1String(reset.group))
            continue;
        const QString voided = QStringLiteral("FROM temp.tv_import_rows l JOIN main.LEA_FORMS_STATUS s ON s.FISCAL_YEAR = "
                                              "l.year AND s.COUNTY_ID = l.county AND s.SCHOOL_DISTRICT_ID = l.district%1 "
                                              "WHERE l.idx >= ? AND l.idx < ? AND l.has AND s.NUM_RECORD > 0 AND %2")
                                   .arg(QStringLiteral("%1"),
                                        tv::exchange::dependentResetMatch(reset, QStringLiteral("s"), QStringLiteral("l")));
        tv::Recordset cleared = working.query(
            QStringLiteral("SELECT DISTINCT s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, s.FISCAL_YEAR, s.PERIOD_ID, "
                           "coalesce(f.FORM_DISPLAY_NAME, 'form ' || s.FORM_NO), coalesce(f.FORM_NAME, ''), s.FORM_NO %1 "
                           "AND s.LAST_EDIT_CHECK_DATE IS NOT NULL ORDER BY 1, 2, 4, 7")
                .arg(voided.arg(QStringLiteral(" LEFT JOIN main.ZAV_VELK_FORMS f ON f.FORM_NO = s.FORM_NO"))),
            {g.first, g.end});
        for (cleared.moveFirst(); !cleared.eof(); cleared.moveNext())
            log += QStringLiteral("Edit Check Cleared: LEA %1, %2, %3: it is computed from the %4 this import brought, "
                                  "so its edit check was cleared, as a save of that form clears it. Open the form and "
                                  "%5 it, then export it.\r\n")
                       .arg(tv::import::cdsCode(cleared.value(0).toLongLong(), cleared.value(1).toLongLong()),
                            tv::yearAndPeriodName(cleared.value(2).toInt(), cleared.value(3).toInt()),
                            cleared.value(4).toString(), g.display, tv::checkingSave(cleared.value(5).toString()));
        working.execute(QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = NULL WHERE rowid IN "
                                       "(SELECT s.rowid %1)")
                            .arg(voided.arg(QString())),
                        {g.first, g.end});
    }
}

// Every status row of the drawn districts, with its check.
QString statusRows(tv::Connection& c)
{
    return c.scalar("SELECT group_concat(r, ' ') FROM (SELECT FISCAL_YEAR || '-' || PERIOD_ID || '-' || COUNTY_ID || '-' "
                    "|| SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID || '-' || FORM_NO || ':' || ifnull(LAST_EDIT_CHECK_DATE, "
                    "'none') AS r FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID >= 90000 ORDER BY 1)")
        .toString();
}

TEST(DependentResetsTest, NameAndClearWhatTheTwoJoinsNamedAndCleared)
{
    tvtest::TestDatabase database;
    tv::Connection& c = database.connection();
    tv::import::makeImportRowList(c);
    QStringList groups;
    for (const tv::exchange::DependentFormReset& reset : tv::exchange::dependentFormResets())
        groups << QLatin1String(reset.group);
    groups.removeDuplicates();
    // One form the catalogue lacks, named by its number.
    c.execute("DELETE FROM ZAV_VELK_FORMS WHERE FORM_NO = 88");

    std::mt19937 random(159);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    int named = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        c.execute("BEGIN");
        const QString group = groups[pick(groups.size())];
        // The forms the group's lines reset, and one they never name.
        QList<int> forms{21};
        for (const tv::exchange::DependentFormReset& reset : tv::exchange::dependentFormResets())
            if (QLatin1String(reset.group) == group)
                forms += reset.forms;
        // Status rows of a few districts of two counties, of every period, checked or not, with rows or without.
        for (int n = 0; n < 120; ++n)
            c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                      "SCHOOL_ID, FORM_NO, NUM_RECORD, LAST_EDIT_CHECK_DATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {2003 + pick(8) / 7, 1 + pick(3), 57 + pick(2), 90000 + pick(2), pick(2) * 1000, forms[pick(forms.size())],
                       pick(3), pick(3) ? QVariant("2003-10-01T00:00:00") : QVariant()});
        // The import rows: several groups' (the one written among them), some holding no rows,
        // some matching the same status rows.
        ImportGroup g;
        g.name = group;
        g.display = QStringLiteral("Form Of ") + group;
        const int before = pick(3), own = 2 + pick(8);
        g.first = before;
        g.end = before + own;
        for (int idx = 0; idx < before + own + pick(3); ++idx)
            c.execute("INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, period, form_no, "
                      "gate_own, has) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
                      {idx, group, group.toUpper(), 57 + pick(2), 90000 + pick(2), pick(2) * 1000, 2003 + pick(8) / 7,
                       1 + pick(3), pick(4) != 0});
        c.execute("SAVEPOINT drawn");
        QString asBefore;
        resetsAsBefore(c, g, asBefore);
        const QString rowsBefore = statusRows(c);
        c.execute("ROLLBACK TO drawn");
        QString now;
        tv::import::resetDependentForms(c, g, now);
        EXPECT_EQ(now, asBefore);
        EXPECT_EQ(statusRows(c), rowsBefore);
        named += now.count("Edit Check Cleared:");
        c.execute("ROLLBACK");
    }
    // The draws met the lines, not only empty logs.
    EXPECT_GT(named, 100);
}

} // namespace
