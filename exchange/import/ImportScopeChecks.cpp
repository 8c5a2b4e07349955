#include "exchange/import/ImportChecksShared.h"

#include "core/FormNotes.h"
#include "core/FormStatus.h"
#include "core/FormSteps.h"
#include "core/NoteKinds.h"
#include "core/modCOE.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <algorithm>
#include <sqlite3.h>
#include <optional>

namespace tv::import::checks {

namespace {

const QStringList kLea{"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};

// A kind as the refusal quotes it, what cannot be seen written out.
QString shownKind(const QVariant& kind)
{
    QString shown;
    for (const QChar c : kind.toString()) {
        if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c == QChar(0))
            shown += QStringLiteral("\\0");
        else if (c.isSpace() && c != QLatin1Char(' '))
            shown += QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        else
            shown += c;
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

const QStringList kStatusKey{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO"};

// The receiver's refusal of a correction outside corrections mode, with the step at either end:
// here only where the logon has a corrections mode of the period to take it in.
QString correctionOutsideItsMode(int period, int logonUserGroup)
{
    const QString marked = QStringLiteral("A status row is marked as a correction (\"Yes\")");
    if (period == 1)
        return marked + QStringLiteral(", and ") + tv::noP1Corrections()
               + QStringLiteral(". Nothing of the file was imported: at its sender, export it again with this version, "
                                "which leaves such a form home with a line and sends the rest");
    if (!tv::correctionsModeOffered(period, logonUserGroup))
        return marked + QStringLiteral(", and a SELPA's and a county auditor's logon have no P-2 corrections mode (their "
                                       "logon in it works in Annual), so no import of this logon takes a P-2 form "
                                       "marked as a correction and no step here can. Nothing of the file was imported: "
                                       "at its sender, export it again with this version without that form's "
                                       "correction (a SELPA's or county auditor's export leaves such a form home with "
                                       "a line and the save that clears the mark, and sends the rest; another logon's "
                                       "export leaves it out where its export screen does not tick the form)");
    return marked + QStringLiteral(", which only an import in corrections mode takes. Nothing of the file was imported: "
                                   "import it here in %1, which takes its corrections and names each other form it "
                                   "leaves out; or at its sender, export it again with this version, which sends "
                                   "corrections in corrections mode alone")
                        .arg(tv::correctionsModeStep(period));
}

// The way on from a refusal by this LEA list, which the sender could not check its file against:
// either list may be the one behind.
QString listWayOn(const CheckScope& s)
{
    if (s.tell)
        return {};  // the export's line names the sender's step
    return QStringLiteral(". Nothing of the file was imported. The LEA lists here and at its sender differ: bring the "
                          "one that is behind up to date (Get Latest at the logon), then import the file again here, "
                          "or at the sender export it again, which then leaves that LEA's rows home and sends the rest");
}

const QStringList kImportKey{"FORM_GROUP_NAME", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};

enum Place { Group, County, District, School, Year, Period };

// The import row's LEA as the list stores it (its numbers as the file holds them).
LeaKey leaOf(const InfoRow& info)
{
    return {info.cells[County].figure(), info.cells[Year].figure(), info.cells[Period].figure(),
            info.cells[District].figure(), info.cells[School].figure(), Figure{}};
}

// The part of an LEA a form's rows are matched by: the district's for district-level forms.
LeaKey matchedPart(LeaKey lea, bool bySchool)
{
    if (!bySchool)
        lea[4] = Figure{};
    return lea;
}

bool allKnown(const LeaKey& lea, bool bySchool)
{
    for (int i = 0; i < (bySchool ? 5 : 4); ++i)
        if (!lea[i].known())
            return false;
    return true;
}

// The LEAs a form's rows in the file name, for an import row to be told whether the file holds
// rows of its LEA, as leaMatch tells it.
class RowLeas {
public:
    RowLeas(const QString& upper, const QSet<LeaKey>& rows, const RunContext& ctx)
        : m_gate(upper == QLatin1String("GATE")), m_bySchool(!districtLevel(upper) && !m_gate), m_ctx(ctx)
    {
        for (const LeaKey& r : rows) {
            if (allKnown(r, m_bySchool))
                m_rows.insert(matchedPart(r, m_bySchool));
            if (m_gate && r[3].known() && r[4].known() && !r[4].equals(wholeFigure(0)))
                m_schoolRows << r;
        }
    }
    bool holds(const LeaKey& l) const
    {
        if (allKnown(l, m_bySchool) && m_rows.contains(matchedPart(l, m_bySchool)))
            return true;
        if (!m_gate || !l[0].equals(wholeFigure(m_ctx.countyId)) || !l[3].equals(wholeFigure(m_ctx.districtId)))
            return false;
        for (const LeaKey& r : m_schoolRows)
            if (r[0].equals(l[0]) && r[1].equals(l[1]) && r[2].equals(l[2]) && !r[3].equals(l[3]))
                return true;
        return false;
    }

private:
    bool m_gate, m_bySchool;
    const RunContext& m_ctx;
    QSet<LeaKey> m_rows;
    QVector<LeaKey> m_schoolRows;
};

// The charged charters' basic aid the logon rules gave the district's own code again, in the
// pass's rows as in the copy.
void followTheMove(CheckScope& s)
{
    if (!s.rules.movedBasicAid())
        return;
    const Figure office = wholeFigure(s.rules.officeDistrict());
    const Figure own = wholeFigure(s.ctx.districtId);
    if (TableRows* status = passOf(s, QStringLiteral("LEA_FORMS_STATUS")))
        for (LeaKey& lea : status->status)
            if (lea[5].equals(wholeFigure(50)) && lea[3].equals(office))
                lea[3] = own;
    if (TableRows* rows = passOf(s, QStringLiteral("CS_BA"))) {
        QSet<LeaKey> moved;
        for (LeaKey lea : std::as_const(rows->leas)) {
            if (lea[3].equals(office))
                lea[3] = own;
            moved.insert(lea);
        }
        rows->leas = moved;
    }
    if (TableRows* info = passOf(s, QStringLiteral("EXPORT_FILE_INFO")))
        for (InfoRow& row : info->info)
            if (sqliteUpper(row.cells[Group]) == QLatin1String("CS_BA") && row.cells[District].figure().equals(office)) {
                row.cells[District] = StoredCell{SQLITE_INTEGER, s.ctx.districtId, 0, {}};
                row.row.district = s.ctx.districtId;
            }
}

QVariant boundValue(const StoredCell& cell)
{
    switch (cell.kind) {
    case SQLITE_INTEGER: return qlonglong(cell.whole);
    case SQLITE_FLOAT: return cell.real;
    case SQLITE_TEXT: return QString::fromUtf8(cell.bytes);
    case SQLITE_BLOB: return cell.bytes;
    default: return {};
    }
}

// Whether each LEA a form's rows name is one an import row of the form names, as leaMatch (or
// childMatch, by `matched`, the form whose match a child table follows) finds it: false where
// one may not be.
class NamedLeas {
public:
    NamedLeas(const CheckScope& s, const QString& form, const QString& matched)
        : m_gate(matched == QLatin1String("GATE")), m_bySchool(!districtLevel(matched) && !m_gate)
    {
        const Figure county = wholeFigure(s.ctx.countyId), district = wholeFigure(s.ctx.districtId);
        for (const InfoRow& info : s.info) {
            if (sqliteUpper(info.cells[Group]) != form)
                continue;
            const LeaKey lea = leaOf(info);
            if (allKnown(lea, m_bySchool))
                m_leas.insert(matchedPart(lea, m_bySchool));
            if (m_gate && lea[0].equals(county) && lea[3].equals(district))
                m_gateOwn << lea;
        }
    }
    bool named(const LeaKey& r) const
    {
        if (allKnown(r, m_bySchool) && m_leas.contains(matchedPart(r, m_bySchool)))
            return true;
        // The school rows of the county's other districts, for GATE of the logon's own district.
        const auto differs = [](const Figure& a, const Figure& b) { return a.known() && b.known() && !a.equals(b); };
        for (const LeaKey& l : m_gateOwn)
            if (r[0].equals(l[0]) && r[1].equals(l[1]) && r[2].equals(l[2]) && differs(r[3], l[3])
                && differs(r[4], wholeFigure(0)))
                return true;
        return false;
    }

private:
    bool m_gate, m_bySchool;
    QSet<LeaKey> m_leas;
    QVector<LeaKey> m_gateOwn;
};

} // namespace

void statusRows(CheckScope& s)
{
    refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                QStringLiteral("SELECT %1, 'A status row lacks a key value', r.rowid FROM tv_file.LEA_FORMS_STATUS r WHERE %2")
                    .arg(rowKeySql(kStatusKey), kStatusKey.join(QStringLiteral(" IS NULL OR ")) + QStringLiteral(" IS NULL")));
    // Who may import what is the receiver's to say.
    if (!s.tell)
        s.rules.check(s.file);
    // Corrections mode takes only corrections, outside it none (an export: the file's mode). A
    // receiver in corrections mode leaves the others out, each named, and takes the rest.
    if (s.ctx.corrections && !s.tell)
        return;
    refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                QStringLiteral("SELECT %1, ?, r.rowid FROM tv_file.LEA_FORMS_STATUS r WHERE %2%3")
                    .arg(rowKeySql(kStatusKey), s.ctx.corrections ? QStringLiteral("NOT ") : QString(),
                         tv::correctionSql(QStringLiteral("r.PY_FORMS_CORRECTED"))),
                {s.tell ? QStringLiteral("A status row's correction mark does not fit the corrections mode")
                        : correctionOutsideItsMode(s.ctx.reportPeriod, s.ctx.logonUserGroup)},
                FaultKind::CorrectionMark);
}

// Each import row whose status row is no correction, at a receiver in corrections mode: left out
// of the write (its LEA's rows of the form stay as they are here), with the line that names it.
// Run after every other check, which hold the whole file as it was sent.
void correctionsAlone(CheckScope& s)
{
    s.leftOut.clear();
    if (!s.ctx.corrections || s.tell)
        return;
    const QString uncorrected = QStringLiteral(
        "FROM temp.tv_import_rows l JOIN tv_file.LEA_FORMS_STATUS r ON r.FISCAL_YEAR = l.year AND r.PERIOD_ID = "
        "l.period AND r.COUNTY_ID = l.county AND r.SCHOOL_DISTRICT_ID = l.district AND r.SCHOOL_ID = l.school AND "
        "r.FORM_NO = l.form_no WHERE NOT %1").arg(tv::correctionSql(QStringLiteral("r.PY_FORMS_CORRECTED")));
    Recordset rows = s.working.query(QStringLiteral("SELECT l.idx, CAST(r.PY_FORMS_CORRECTED AS TEXT) %1 ORDER BY l.idx")
                                         .arg(uncorrected));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant mark = rows.value(1);
        const QString shown = mark.isNull() || mark.toString().isEmpty()
                                  ? QStringLiteral("it carries no correction mark")
                                  : QStringLiteral("its correction mark is %1, not \"Yes\"").arg(shownKind(mark));
        s.leftOut.insert(rows.value(0).toInt(),
                         QStringLiteral("Not Imported, its status row is no correction (%1), and an import in "
                                        "corrections mode takes corrections alone; the form stays as it is here. A "
                                        "file that carries it outside corrections mode, imported outside corrections "
                                        "mode (%2), takes it.")
                             .arg(shown, tv::periodStep(s.ctx.reportPeriod)));
    }
    s.working.execute(QStringLiteral("UPDATE temp.tv_import_rows SET has = 0 WHERE idx IN (SELECT l.idx %1)").arg(uncorrected));
}

// An LEA's answers of a kind are one note, found by its kind's word byte for byte, as its key and
// the screens take it: a kind the program does not make is read by no screen or report.
void leaNotes(CheckScope& s)
{
    for (const auto& [table, working] : s.tables) {
        if (table.compare(QLatin1String("VELKLEANOTES"), Qt::CaseInsensitive) != 0 || working.isEmpty())
            continue;
        const QString t = QStringLiteral("tv_file.") + quoteIdentifier(table);
        const QString key = rowKeySql(s.working.primaryKey(working));
        QStringList marks;
        QVariantList kinds;
        for (const QString& kind : tv::noteKindWords()) {
            marks << QStringLiteral("?");
            kinds << kind;
        }
        PreparedStatement unknown(s.working, QStringLiteral("SELECT %1, r.TYPE, r.rowid FROM %2 r WHERE r.TYPE COLLATE BINARY "
                                                            "NOT IN (%3) ORDER BY r.rowid%4")
                                                 .arg(key, t, marks.join(QStringLiteral(", ")),
                                                      s.tell ? QString() : QStringLiteral(" LIMIT 1")));
        unknown.forEachRow(kinds, [&](const QVariantList& v) {
            fault(s, table, v[0], v[2].toLongLong(),
                  QStringLiteral("a note of the kind %1, which the program does not make (it makes %2)")
                      .arg(shownKind(v[1]), tv::noteKindWords().join(QStringLiteral(", "))),
                  FaultKind::NoteKind);
        });
    }
}

// The import rows, in the order of their groups and LEAs: each of a catalogue form whose table
// the file holds, of the report year and period, with its status row in the file. They are the
// rows the pass read. A row lacking a key value or of another year or period is told and named
// by its query alone (the first in the order SQLite reads them); a row of no form or without its
// status row by the rows in their order.
void importRows(CheckScope& s)
{
    const QString info = QStringLiteral("EXPORT_FILE_INFO");
    TableRows* pass = passOf(s, info);
    if (!pass)
        throw Refusal(QStringLiteral("The file has no %1").arg(info));
    followTheMove(s);
    refuseFirst(s, info, QStringLiteral("SELECT %1, 'An import row lacks a key value', r.rowid FROM tv_file.EXPORT_FILE_INFO r WHERE %2")
                             .arg(rowKeySql(kImportKey), kImportKey.join(QStringLiteral(" IS NULL OR ")) + QStringLiteral(" IS NULL")));
    refuseFirst(s, info, QStringLiteral("SELECT %1, 'An import row is of another period or year', r.rowid FROM tv_file.EXPORT_FILE_INFO r "
                                        "WHERE FISCAL_YEAR <> ? OR PERIOD_ID <> ?")
                             .arg(rowKeySql(kImportKey)),
                {s.ctx.reportYear, s.ctx.reportPeriod});
    // In the order of the table's key (its year and period are one by now), as SQLite orders it.
    const QString order = QStringLiteral("FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    const int collation = columnCollation(s.working.handle(), info, QStringLiteral("FORM_GROUP_NAME"));
    if (collation < 0)  // a collation only the file names: the database says what it makes of it
        PreparedStatement(s.file, QStringLiteral("SELECT 1 FROM EXPORT_FILE_INFO ORDER BY %1").arg(order)).execute({});
    s.info = std::move(pass->info);
    const auto before = [&](const InfoRow& a, const InfoRow& b) {
        for (const Place p : {Group, Year, Period, County, District, School})
            if (const int c = compareStored(a.cells[p], b.cells[p], p == Group ? std::max(collation, 0) : 0); c != 0)
                return c < 0;
        return false;
    };
    // An export writes them in this order already.
    if (!std::is_sorted(s.info.begin(), s.info.end(), before))
        std::stable_sort(s.info.begin(), s.info.end(), before);
    s.rows.clear();
    for (InfoRow& info : s.info) {
        ImportRow& row = info.row;
        if (const auto form = s.forms.constFind(row.upper); form != s.forms.cend()) {
            row.formNo = form->first;
            row.table = form->second;
        }
        s.rows.append(row);
    }
    // Each group: a catalogue form whose table the file holds.
    for (int i = 0; i < s.rows.size(); ++i) {
        const ImportRow& row = s.rows[i];
        if (row.table.isEmpty() || (i > 0 && s.rows[i - 1].group == row.group))
            continue;
        if (!s.file.tableExists(row.table))
            refuse(info, {}, QStringLiteral("It names the form %1, but the file holds no table %1").arg(row.group));
    }
    makeImportRowList(s.working);
    // The same rows, in the same order, listed for the queries of the checks and the write, each
    // with its form's number and whether the file holds rows of its LEA (found among the LEAs the
    // pass over the form's table kept). The temporary list is the connection's own, so writing it
    // takes no lock on the working database.
    PreparedStatement list(s.working,
                           QStringLiteral("INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, "
                                          "period, gate_own, form_no, has) VALUES (?1, ?2, upper(?2), ?3, ?4, ?5, ?6, ?7, "
                                          "%1 AND ?3 = ?8 AND ?4 = ?9, ?10, ?11)")
                               .arg(isGateSql(QStringLiteral("?2"))));
    std::map<QString, RowLeas> held;  // by form: the LEAs its table's rows name
    QSet<LeaKey> status;
    if (const TableRows* rows = passOf(s, QStringLiteral("LEA_FORMS_STATUS")))
        for (const LeaKey& lea : rows->status)
            status.insert(lea);
    // The first import row of no catalogue form (true), or without its status row (false).
    std::optional<std::pair<int, bool>> unlisted;
    std::optional<int> twice;  // the first import row of a form and LEA an earlier one names
    static const QSet<LeaKey> none;
    // One transaction of the temporary database alone for all the rows, not one each; it is
    // deferred, so it locks nothing of the working database.
    list.bind(8, s.ctx.countyId);
    list.bind(9, s.ctx.districtId);
    s.working.execute(QStringLiteral("SAVEPOINT tv_import_list"));
    struct Ending {
        Connection& c;
        bool done = false;
        ~Ending()
        {
            if (done)
                return;
            try {
                c.execute(QStringLiteral("ROLLBACK TO tv_import_list"));
                c.execute(QStringLiteral("RELEASE tv_import_list"));
            } catch (const std::exception&) {
                // the run refuses the file and drops the list
            }
        }
    } ending{s.working};
    for (int i = 0; i < s.info.size(); ++i) {
        const InfoRow& info = s.info[i];
        const ImportRow& row = s.rows[i];
        const LeaKey lea = leaOf(info);
        bool has = false;
        if (!row.table.isEmpty()) {
            auto it = held.find(row.upper);
            if (it == held.end()) {
                const TableRows* rows = passOf(s, row.table);
                it = held.emplace(row.upper, RowLeas(row.upper, rows ? rows->leas : none, s.ctx)).first;
            }
            has = it->second.holds(lea);
            LeaKey key = lea;
            key[5] = wholeFigure(row.formNo);
            if (!unlisted && (!allKnown(key, true) || !key[5].known() || !status.contains(key)))
                unlisted = {i, false};
            if (s.exported.contains(key)) {
                if (!twice)
                    twice = i;
            } else {
                s.exported.insert(key);
            }
        } else if (!unlisted) {
            unlisted = {i, true};
        }
        list.bind(1, i);
        const Place places[] = {Group, County, District, School, Year, Period};
        for (int p = 0; p < 6; ++p)
            list.bind(2 + p, boundValue(info.cells[places[p]]));
        list.bind(10, row.table.isEmpty() ? QVariant() : QVariant(row.formNo));
        list.bind(11, has ? 1 : 0);
        list.execute();
    }
    s.working.execute(QStringLiteral("RELEASE tv_import_list"));
    ending.done = true;
    // A form's rows find their import row by its LEA: the index is made once over the whole list,
    // and holds all that the matches read of it.
    s.working.execute(
        QStringLiteral("CREATE INDEX temp.tv_import_rows_lea ON tv_import_rows (county, district, school, year, period, has)"));
    // Each import row: of a catalogue form, with its status row in the file (the loop above found
    // the first that is not).
    if (unlisted) {
        const ImportRow& row = s.rows[unlisted->first];
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        refuse(info, key, unlisted->second ? QStringLiteral("The group %1 is no form of the catalogue").arg(row.group)
                                           : QStringLiteral("The import row of %1 has no status row").arg(row.group));
    }
    // Each form and LEA once: a group is found in the catalogue without regard to case.
    if (twice) {
        const ImportRow& row = s.rows[*twice];
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        refuse(info, key, QStringLiteral("Another import row names the form %1 and this LEA, its group in another case")
                              .arg(row.upper));
    }
    // Each import row's LEA is an open one of the report year in the LEA list: the rows of any
    // other would be stored where no list or screen shows them.
    Recordset notListed = s.working.query(
        QStringLiteral("SELECT idx FROM temp.tv_import_rows l WHERE NOT EXISTS (SELECT 1 FROM main.qor_leas q WHERE "
                       "q.FISCAL_YEAR = l.year AND q.COUNTY_ID = l.county AND q.SCHOOL_DISTRICT_ID = l.district AND "
                       "q.SCHOOL_ID = l.school AND q.STAT_TYPE = 'OPEN') ORDER BY idx%1")
            .arg(s.tell ? QString() : QStringLiteral(" LIMIT 1")));
    for (notListed.moveFirst(); !notListed.eof(); notListed.moveNext()) {
        const ImportRow& row = s.rows.value(notListed.value(0).toInt());
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        fault(s, info, key, s.info.value(notListed.value(0).toInt()).rowid,
              QStringLiteral("The LEA of county %1, district %2, school %3 is not an open LEA of %4 in the LEA list; no "
                             "screen would show its rows%5")
                  .arg(row.county)
                  .arg(row.district)
                  .arg(row.school)
                  .arg(row.year)
                  .arg(listWayOn(s)),
              FaultKind::UnlistedLea);
    }
}

// Every row of the report year and period. A form's rows only of the LEAs its import rows name,
// and a child table's only of LEAs its parent table holds rows of (the write takes them with
// those alone). Form notes only of LEAs in the logon's scope, each of a form the file exports
// for its LEA, found as the write finds it. LEA answers only of open LEAs of the LEA list that
// the file exports or names as a contact. The LEAs the pass over a table kept tell whether its
// rows may fail the tests of their year and period or of their import rows; each test's query
// then tells and names the first row that fails it, in the order SQLite reads the rows.
void rowScope(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString& working) {
        const QString upper = table.toUpper();
        if (upper == QLatin1String("EXPORT_FILE_INFO") || upper == QLatin1String("LEA_FORMS_STATUS"))
            return;
        const QString t = QStringLiteral("tv_file.") + quoteIdentifier(table);
        const QString key = rowKeySql(s.working.primaryKey(working));
        for (const QString& column : kLea)
            if (!schemaHolds(s.working, QStringLiteral("tv_file"), table, column)) {
                refuseFirst(s, table, QStringLiteral("SELECT NULL, 'it has rows without their LEA' FROM %1").arg(t));
                return;
            }
        const TableRows* pass = passOf(s, table);
        const auto every = [&](const auto& holds) {
            return pass && std::all_of(pass->leas.cbegin(), pass->leas.cend(), holds);
        };
        const Figure year = wholeFigure(s.ctx.reportYear), period = wholeFigure(s.ctx.reportPeriod);
        if (!every([&](const LeaKey& l) { return l[1].equals(year) && l[2].equals(period); }))
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of another period or year', r.rowid FROM %2 r WHERE FISCAL_YEAR IS "
                                                 "NOT ? OR PERIOD_ID IS NOT ?")
                                      .arg(key, t),
                        {s.ctx.reportYear, s.ctx.reportPeriod});
        const QString ofLea = QStringLiteral("l.county = r.COUNTY_ID AND l.district = r.SCHOOL_DISTRICT_ID AND l.school = "
                                             "r.SCHOOL_ID");
        if (upper == QLatin1String("VELK_FORM_NOTES")) {
            PreparedStatement notes(s.working, QStringLiteral("SELECT %1, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %2 r")
                                                   .arg(key, t));
            // The logon's scope is the receiver's.
            QVariant outside;
            if (!s.tell)
                notes.forEachRow({}, [&](const QVariantList& v) {
                    if (outside.isNull() && !s.rules.inScope(v[1].toLongLong(), v[2].toLongLong(), v[3].toLongLong()))
                        outside = v[0].isNull() ? QVariant(QString()) : v[0];
                });
            if (!outside.isNull())
                refuse(table, outside, QStringLiteral("A form note of an LEA outside the logon's scope"));
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'A form note of no form the file exports for its LEA', r.rowid FROM %2 r "
                                                 "WHERE NOT EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE %3 AND l.year = "
                                                 "r.FISCAL_YEAR AND l.period = r.PERIOD_ID AND %4)")
                                      .arg(key, t, ofLea,
                                           formNoteNameMatches(QStringLiteral("r.FOrm_Name"), QStringLiteral("l.grp"))));
            return;
        }
        if (upper == QLatin1String("VELKLEANOTES")) {
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'Answers of an LEA that is not an open LEA of the LEA list' || ?, "
                                                 "r.rowid FROM %2 r WHERE NOT EXISTS (SELECT 1 FROM main.qor_leas q WHERE q.FISCAL_YEAR = "
                                                 "r.FISCAL_YEAR AND q.COUNTY_ID = r.COUNTY_ID AND q.SCHOOL_DISTRICT_ID = "
                                                 "r.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = r.SCHOOL_ID AND q.STAT_TYPE = 'OPEN')")
                                      .arg(key, t),
                        {listWayOn(s)}, FaultKind::UnlistedLea);
            const QString contacts = schemaHolds(s.working, QStringLiteral("tv_file"), QStringLiteral("ImportContactInfo"))
                                         ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tv_file.ImportContactInfo c WHERE "
                                                          "c.COUNTY_ID = r.COUNTY_ID AND c.SCHOOL_DISTRICT_ID = "
                                                          "r.SCHOOL_DISTRICT_ID AND c.SCHOOL_ID = r.SCHOOL_ID)")
                                         : QString();
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'Answers of an LEA the file exports no form of', r.rowid FROM %2 r WHERE "
                                                 "NOT EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE %3)%4")
                                      .arg(key, t, ofLea, contacts));
            return;
        }
        if (fixedTables().contains(upper))
            return;  // county model and contacts: left out of the import when out of scope, and said so
        const QString form = formOf(table);
        QString matched = form;
        bool child = false;
        for (const ChildTable& c : childTables(form))
            if (c.table == upper) {
                matched = matchedAs(form, c);
                child = true;
            }
        const QString match = leaMatch(matched, QStringLiteral("r"), QStringLiteral("l"));
        const NamedLeas named(s, form, matched);
        if (!every([&](const LeaKey& l) { return named.named(l); }))
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of an LEA no import row names', r.rowid FROM %2 r WHERE NOT EXISTS "
                                                 "(SELECT 1 FROM temp.tv_import_rows l WHERE l.upper = ? AND %3)")
                                      .arg(key, t, match),
                        {form});
        if (child)
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of an LEA the file holds no %4 row of', r.rowid FROM %2 r WHERE NOT "
                                                 "EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE l.upper = ? AND l.has AND "
                                                 "%3)")
                                      .arg(key, t, match, form),
                        {form});
    });
}

// Every status row is one of an import row: the write takes no other. The first other in the
// file's order is named.
void exportedStatus(CheckScope& s)
{
    const TableRows* rows = passOf(s, QStringLiteral("LEA_FORMS_STATUS"));
    if (!rows)
        return;
    for (int i = 0; i < rows->status.size(); ++i)
        if (!s.exported.contains(rows->status[i]))
            refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                        QStringLiteral("SELECT %1, 'A status row of a form and LEA the file does not export', "
                                       "r.rowid FROM tv_file.LEA_FORMS_STATUS r WHERE rowid = ?")
                            .arg(rowKeySql(kStatusKey)),
                        {rows->rowids[i]}, FaultKind::UnlistedLea);
}

} // namespace tv::import::checks
