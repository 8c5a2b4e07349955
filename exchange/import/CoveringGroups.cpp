/*
 * Finds, before an import's write, the stored groups of a form whose certificate covers rows the
 * write touches, and marks afterwards those whose rows now give another certificate. Both halves
 * append the groups to temp.tv_import_rows behind the import's own entries, let certificates()
 * reckon them over the main tables, then delete them, so the list ends as it began. The Covering
 * made by the first half carries the old certificates and check dates that the second needs. The
 * import's rows must be listed before the first half runs, because its queries join against them.
 */
#include "exchange/import/CoveringGroups.h"

#include "core/FormSteps.h"
#include "core/FormStatus.h"
#include "exchange/import/Certificates.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QSet>

namespace tv::import {

namespace {

// Entries below `from` stay, so the import's own rows remain listed for later readers.
void unlistFrom(Connection& working, int from)
{
    working.execute(QStringLiteral("DELETE FROM temp.tv_import_rows WHERE idx >= ?"), {from});
}

} // namespace

// Each entry's idx is its position in `rows`, which lets certificates() answer by the same index.
// gate_own is 1 just for a GATE group whose county and district are both the logon's (?8 and ?9).
void listImportRows(Connection& working, const RunContext& ctx, const QVector<ImportRow>& rows, int from, bool has)
{
    PreparedStatement list(working, QStringLiteral("INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, "
                                                   "school, year, period, gate_own, form_no, has) VALUES (?1, ?2, "
                                                   "upper(?2), ?3, ?4, ?5, ?6, ?7, upper(?2) = 'GATE' AND ?3 = ?8 AND "
                                                   "?4 = ?9, ?10, ?11)"));
    for (int i = from; i < rows.size(); ++i) {
        const ImportRow& r = rows[i];
        list.execute({i, r.group, r.county, r.district, r.school, r.year, r.period, ctx.countyId, ctx.districtId,
                      r.formNo, has ? 1 : 0});
    }
}

// Only forms whose LEA takes rows past its own school can have any.
Covering coveringGroups(Connection& working, const RunContext& ctx, const QVector<ImportRow>& rows, int first, int end,
                        const QString& sent)
{
    Covering out;
    const ImportRow& head = rows[first];
    // An empty Covering has no `before`, so staleCoveringGroups returns at once for it.
    if ((head.upper != QLatin1String("GATE") && !districtLevel(head.upper)) || !childTables(head.upper).isEmpty())
        return out;
    // Year, period and form come from the first row alone, so rows[first, end) must share them. A
    // status row whose count is NULL or zero, or whose certificate is not stored as an integer,
    // has nothing to compare and is passed over.
    Recordset stored = working.query(
        QStringLiteral("SELECT s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, s.CERTIFICATE_NUMBER, s.LAST_EDIT_CHECK_DATE "
                       "FROM main.LEA_FORMS_STATUS s WHERE s.FISCAL_YEAR = ? AND s.PERIOD_ID = ? AND s.FORM_NO = ? AND "
                       "s.NUM_RECORD > 0 AND typeof(s.CERTIFICATE_NUMBER) = 'integer' AND NOT EXISTS (SELECT 1 FROM "
                       "temp.tv_import_rows w WHERE w.idx >= ? AND w.idx < ? AND w.county = s.COUNTY_ID AND w.district = "
                       "s.SCHOOL_DISTRICT_ID AND w.school = s.SCHOOL_ID) ORDER BY s.rowid"),
        {head.year, head.period, head.formNo, first, end});
    if (stored.recordCount() < 1)
        return out;
    // Candidates go in after the import rows: with 5 import rows base is 5, and the candidate at
    // index 6 has its certificate in certified[1].
    QVector<ImportRow> all = rows;
    const int base = int(rows.size());
    QVector<qint64> certified;
    QVector<QVariant> checked;
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        // The copy brings the group, form, year and period along; its certificate is still the
        // head's, which is why the stored one is kept in `certified`.
        ImportRow r = head;
        r.county = stored.value(0).toLongLong();
        r.district = stored.value(1).toLongLong();
        r.school = stored.value(2).toLongLong();
        all.append(r);
        certified << stored.value(3).toLongLong();
        checked << stored.value(4);
    }
    listImportRows(working, ctx, all, base, false);
    // A group shares rows with the write when one of its rows, held here or sent, is one an LEA
    // written takes.
    QSet<int> sharing;
    // Stored and sent rows are both searched, since a row found in just one of them still ties a
    // group to the write. Here l is a written LEA that brings rows, r a row it takes, and c a
    // candidate that takes the same row.
    for (const QString& source : {QStringLiteral("main.") + quoteIdentifier(head.table), sent}) {
        Recordset found = working.query(
            QStringLiteral("SELECT c.idx FROM temp.tv_import_rows c WHERE c.idx >= ?1 AND EXISTS (SELECT 1 FROM "
                           "temp.tv_import_rows l JOIN %1 r ON %2 WHERE l.idx >= ?2 AND l.idx < ?3 AND l.has AND %3)")
                .arg(source, leaMatch(head.upper, QStringLiteral("r"), QStringLiteral("l")),
                     leaMatch(head.upper, QStringLiteral("r"), QStringLiteral("c"))),
            {base, first, end});
        for (found.moveFirst(); !found.eof(); found.moveNext())
            sharing.insert(found.value(0).toInt());
    }
    const QHash<int, Certified> made = sharing.isEmpty() ? QHash<int, Certified>()
                                                         : certificates(working, QStringLiteral("main"), all, base,
                                                                        int(all.size()));
    // This has to wait until certificates() has read the candidates from the list.
    unlistFrom(working, base);
    out.all = rows;
    out.base = base;
    for (int i = base; i < all.size(); ++i) {
        const Certified c = made.value(i);
        // A group already out of step with its certificate before the write is left out, so the
        // import is not blamed for it. The comparison is made in 64 bits, so a stored number too
        // large for qint32 cannot match by being cut short.
        if (sharing.contains(i) && c.count > 0 && c.certificate == certified[i - base]) {
            // Kept groups close up: with base 5 and candidate 6 dropped, candidate 7 becomes
            // all[6], before[1] and checked[1].
            out.all.append(all[i]);
            out.before << c.certificate;
            out.checked << checked[i - base];
        }
    }
    return out;
}

QString staleCoveringGroups(Connection& working, const RunContext& ctx, const Covering& covering, const QString& display)
{
    if (covering.before.isEmpty())
        return {};
    listImportRows(working, ctx, covering.all, covering.base, false);
    const QHash<int, Certified> made =
        certificates(working, QStringLiteral("main"), covering.all, covering.base, int(covering.all.size()));
    unlistFrom(working, covering.base);
    QString lines;
    for (int i = covering.base; i < covering.all.size(); ++i) {
        const Certified now = made.value(i);
        const int k = i - covering.base;
        // A group left without rows counts as changed, whatever its certificate was.
        if (now.count > 0 && now.certificate == covering.before[k])
            continue;
        const ImportRow& r = covering.all[i];
        // The date is made from the check date kept before the write. The recorded certificate
        // number is left as it stands.
        working.execute(QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = ? WHERE FISCAL_YEAR = ? AND "
                                       "PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND "
                                       "FORM_NO = ?"),
                        {isoDateText(tv::changeAfter(covering.checked[k])), r.year, r.period, r.county, r.district,
                         r.school, r.formNo});
        lines += QStringLiteral("\tLEA %1: its %2 covers rows this import changed, so it is changed after its edit check. "
                                "%3 it, then export it.\r\n")
                     .arg(cdsCode(r.district, r.school), display, tv::checkingSave(r.upper));
    }
    return lines;
}

} // namespace tv::import
