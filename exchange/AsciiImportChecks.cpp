/*
 * Decides whether rows read from the file may be imported, by holding them against the logon's
 * context, the open LEAs in qor_leas and a few lists of schools and agencies; it writes nothing to
 * the database. checkRow() runs its tests in a fixed order, from year, period and county to the
 * LEA, the school, the residence and the rules of single forms, and ends at the first one broken;
 * child rows finish before the rules of single forms. Its questions go through lookUp() and
 * listed(), which share one store of answers, while formAppliesTo() keeps its answers per LEA. A
 * rule on a district's rows taken together cannot be settled on one row: noteTableRules() tallies
 * the rows and checkTableRules() judges the tallies, so the rows must be noted first.
 */
#include "exchange/AsciiImport.h"

#include "core/clsGlobalParam.h"
#include "core/EntryScreenGates.h"
#include "core/FormListing.h"
#include "core/LeaAttributes.h"
#include "exchange/AsciiImportShared.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QLocale>

namespace tv::exchange {

namespace {

using asciiImport::sameKeyValue;

// Shortest plain decimal text of a number, as the digit-count rules count it.
QString numberText(const QVariant& v)
{
    // Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 gives "0.3" here,
    // where seventeen digits would give "0.30000000000000004" and break the length checks that
    // count these characters.
    if (v.typeId() == QMetaType::Double)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    // A null value comes out as an empty text, so callers that measure a length test for null
    // first.
    return v.toString();
}

} // namespace

// Answers whether at least one open LEA of the report year meets the condition. It tries the last
// question asked with this very text, then the stored answers by full key, and queries the
// database last. The parameters must stand in the order of the question marks in the condition.
bool AsciiImport::lookUp(const QString& where, const QVariantList& params)
{
    // The key holds the condition alone: the statement is made only when the answer is not known.
    const auto recent = m_recent.constFind(where.constData());
    // The hash is keyed by the address of the text's characters, which spares hashing the whole
    // condition for each row. A literal keeps its address from call to call, so it is found here
    // when the parameters are also the same as last time; a text put together at run time usually
    // has a new address and goes on to the full key below.
    if (recent != m_recent.cend() && recent->params == params && recent->text.constData() == where.constData())
        return recent->answer;
    // The report year goes in front because its question mark comes first in the statement built
    // below.
    const QVariantList all = QVariantList{m_ctx.reportYear} + params;
    // lookUpKey() leaves the key in m_lookUpKey, and the insert below uses it from there, so
    // nothing between the two may build another key. Keys made here start with a bare condition
    // and those of listed() with a whole SELECT, which keeps the two apart in the shared hash.
    auto known = m_lookUps.constFind(lookUpKey(where, all));
    // The answer is stored as a yes or no, so a question that found no row is remembered too and
    // is not put to the database again.
    if (known == m_lookUps.cend())
        known = m_lookUps.insert(m_lookUpKey,
                                 m_c.scalar(QStringLiteral("SELECT 1 FROM qor_leas WHERE FISCAL_YEAR = ? AND STAT_TYPE = 'OPEN' AND ")
                                                + where + QStringLiteral(" LIMIT 1"),
                                            all)
                                     .isValid());
    // Clearing costs speed but no answers, as m_lookUps still has them. The iterator known points
    // into m_lookUps and stays good.
    if (m_recent.size() > 64)
        m_recent.clear();  // texts made for one row do not come back
    // An entry for the same text is replaced, so each text has just its latest parameters here.
    // The entry shares the text's characters, and that keeps their address from being reused while
    // the entry exists.
    m_recent.insert(where.constData(), Recent{where, params, known.value()});
    return known.value();
}

// Works as lookUp() does, with the same two stores, but takes a complete statement and its
// parameters as they are: no report year is added and no table is assumed. It serves the lists of
// nonpublic schools, agencies and institutions.
bool AsciiImport::listed(const QString& sql, const QVariantList& params)
{
    // The parameters are compared before the stored answer is used, since one text is asked with
    // other values from row to row.
    const auto recent = m_recent.constFind(sql.constData());
    if (recent != m_recent.cend() && recent->params == params && recent->text.constData() == sql.constData())
        return recent->answer;
    // The key built here is the one the insert below stores under.
    auto known = m_lookUps.constFind(lookUpKey(sql, params));
    if (known == m_lookUps.cend())
        known = m_lookUps.insert(m_lookUpKey, m_c.scalar(sql, params).isValid());
    if (m_recent.size() > 64)
        m_recent.clear();
    m_recent.insert(sql.constData(), Recent{sql, params, known.value()});
    return known.value();
}

// Joins the text and the parameters into one key, left in m_lookUpKey. The reference returned is
// to that member, so the next call changes what it refers to; a caller that needs the key longer
// must copy it.
const QString& AsciiImport::lookUpKey(const QString& text, const QVariantList& params)
{
    // The tables looked in are not written by the import, so an answer holds for the whole
    // import: many rows ask the same. The key is made in room kept from row to row.
    m_lookUpKey.resize(0);
    m_lookUpKey += text;
    for (const QVariant& p : params) {
        // The separator keeps neighbouring values from running together: without it the parameters
        // 1 and 23 would give the same digits as 12 and 3.
        m_lookUpKey += QChar(0x1f);
        // The type is part of the key because SQL may compare a number and a text of the same
        // digits differently. A 64-bit county 12 adds "4:12", the text "12" adds "10:12", so each
        // has its own answer.
        m_lookUpKey += QString::number(p.typeId());
        m_lookUpKey += QLatin1Char(':');
        m_lookUpKey += p.toString();
    }
    return m_lookUpKey;
}

// Adds one form row to the tally of its district, for checkTableRules() to judge when the rows are
// through. Forms other than BRL_SD_CSP_NEW leave m_grades empty.
void AsciiImport::noteTableRules(const Row& row)
{
    if (m_upper != QLatin1String("BRL_SD_CSP_NEW"))
        return;
    const qint64 d = value(m_main, row, QStringLiteral("SCHOOL_DISTRICT_ID")).toLongLong();
    const QString g = value(m_main, row, QStringLiteral("GRADE")).toString();
    // The first row of a district creates its entry with counts of 0 and no line.
    Grades& grades = m_grades[d];
    // Zero stands for "no line yet". The line of the district's first row is kept because a later
    // refusal concerns the district as a whole and still has to point somewhere in the file.
    if (grades.firstLine == 0)
        grades.firstLine = row.line;
    // A row without a grade counts on neither side. Rows S, S and an empty grade give s = 2 and
    // other = 0, which still makes a district of grade S alone; one row of grade F makes other = 1
    // and ends that.
    if (g == QLatin1String("S"))
        ++grades.s;
    else if (!g.isEmpty())
        ++grades.other;
}

// Answers whether this form may be entered for the LEA under the logon. One open record of the
// LEA, seen as one kind of LEA, is enough: the catalogue must mark the form for that kind and the
// entry screen's gate must not refuse it. The callers pass school 0 for forms kept by the
// district.
bool AsciiImport::formAppliesTo(qint64 county, qint64 district, qint64 school)
{
    // The answer is kept per LEA, as finding it takes two queries and perhaps several runs of the
    // gate, and a file may come back to an LEA after the rows of another.
    const QString key = leaKey(county, district, school);
    const auto known = m_applies.constFind(key);
    if (known != m_applies.cend())
        return known.value();
    // As the main window would open the form for the LEA: listed for the LEA's kind in the
    // catalogue, and let in by the screen's gate. An LEA may be listed as more than one kind.
    const Recordset leas = m_c.query(QStringLiteral("SELECT * FROM qor_leas WHERE FISCAL_YEAR = ? AND STAT_TYPE = 'OPEN' "
                                                    "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                                     {m_ctx.reportYear, county, district, school});
    const Recordset form = m_c.query(QStringLiteral("SELECT * FROM ZAV_VELK_FORMS WHERE FORM_NO = ?"), {m_formNo});
    bool applies = false;
    // A column the table lacks reads as an invalid value instead of failing. A missing LEA_TYPE
    // thus becomes type 0, which gives no kinds below.
    const auto cell = [&](int r, const char* column) {
        const int f = leas.fieldIndex(QLatin1String(column));
        return f < 0 ? QVariant() : leas.storedValue(r, f);
    };
    for (int r = 0; r < leas.storedRowCount() && !applies; ++r) {
        // The kinds of LEA list that show an LEA of this type: the SELPA list shows the districts
        // and county offices of its region too, the county auditor's the county office.
        const int type = cell(r, "LEA_TYPE").toInt();
        // Stays empty for any type not named below, for example 6, so such a record cannot make
        // the form apply. A county office of type 2 is tried as kinds 2, 7 and 5, in that order.
        QList<int> kinds;
        if (type == 2)
            kinds = {2, 7, 5};
        else if (type == 3)
            kinds = {3, 5};
        else if (type == 4 || type == 5)
            kinds = {type};
        for (int kind : kinds) {
            // The catalogue column to read depends on the kind, the logon's group and the
            // district, so it has to be worked out anew for each kind.
            const Applicability listed = applicabilityFor(kind, m_ctx.logonUserGroup, int(district));
            const int column = form.fieldIndex(listed.column);
            // A form absent from the catalogue, or a column it does not have, counts as not
            // listed. Spaces around the "Y" are ignored.
            if (form.isEmpty() || column < 0 || form.storedValue(0, column).toString().trimmed() != QLatin1String("Y"))
                continue;
            // A fresh parameter object for each kind, so that nothing set while one kind was tried
            // reaches the gate for the next.
            clsGlobalParam g;
            g.LogonUserGroup = m_ctx.logonUserGroup;
            g.UserGroup = kind;
            g.ReportYear = m_ctx.reportYear;
            g.ReportPeriod = m_ctx.reportPeriod;
            g.CountyID = int(county);
            g.DistrictID = int(district);
            g.SchoolId = int(school);
            const QString districtType = cell(r, "DISTRICT_TYPE").toString();
            // For kind 3 just the first four characters of the district type are kept; the other
            // kinds get it whole.
            g.DistrictType = kind == 3 ? districtType.left(4) : districtType;
            // Called once the ids, year, period and kind are filled in, and before the gate, which
            // receives the same object.
            readLeaAttributes(m_c, g);
            QVariantMap leaRow;
            leaRow.insert(QStringLiteral("district_id"), district);
            leaRow.insert(QStringLiteral("school_id"), school);
            leaRow.insert(QStringLiteral("selpa_id"), cell(r, "SELPA_DISTRICTREGION"));
            leaRow.insert(QStringLiteral("selpa_au_region"), cell(r, "SELPA_AU_REGION"));
            leaRow.insert(QStringLiteral("district_name"), cell(r, "SCHOOL_DISTRICT_NAME"));
            leaRow.insert(QStringLiteral("school_name"), cell(r, "SCHOOL_NAME"));
            // Any outcome but Refused counts as let in, so an outcome added to the gate would let
            // the form through here unless it is handled.
            const GateOutcome outcome = decideEntryScreen(m_upper, g, leaRow, m_c);
            if (outcome != GateOutcome::Refused) {
                applies = true;
                break;
            }
        }
    }
    // A no is stored as well as a yes. The break above leaves just the loop over the kinds; the
    // loop over the records ends through its own test of applies.
    m_applies.insert(key, applies);
    return applies;
}

// Tests one converted row and returns at the first broken rule, so the user is told one reason at
// a time. The order matters: later look-ups rely on the county and LEA being settled, and child
// rows need their form's rows checked earlier. For form rows that pass, it also records the LEA in
// m_mainLeas and m_leaPassed.
bool AsciiImport::checkRow(const Section& s, const Row& row, bool child)
{
    const int line = row.line;
    // Which of the lists below the table is on, settled with its first row.
    enum Kind { DistrictLevel = 1, ChartersByDistrictAllowed = 2, Residence = 4, ResidenceNames = 8 };
    // A negative value means the lists have not been searched for this section yet. The result is
    // a set of bits kept in the section, so later rows test a bit instead of searching texts:
    // GATE_ALL gives 1 + 2 = 3, TAX gives 4 + 8 = 12, and a table on no list gives 0, which is
    // also remembered.
    if (s.kinds < 0) {
        s.upper = &s == &m_main ? m_upper : s.table.toUpper();
        // Forms kept by the district carry its schools as rows.
        static const QStringList districtLevel{"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                              "GATE_ALL",       "GATE",             "ROCPSCHOOL",      "SELPAADAALLOC",
                                              "SPEDTAXALLOC"};
        // Forms a district that fills its charter schools' forms itself still takes.
        static const QStringList chartersByDistrictAllowed{"ATT_SD",           "CS_BA",           "BRL_SD_CSP_NEW",
                                                           "SE_ROZER_ROCPH",   "GATE_ALL",        "BRL_SD_NSCHS_ADA",
                                                           "BRL_SD_NSES_ADA",  "BRL_SD_NSHS_ADA", "SENPSLCI",
                                                           "SECOSTPOOL",       "INFANTFUNDING"};
        // Tables with a district and county of residence, and those with their names too.
        static const QStringList residenceTables{"AECOE",        "ATT_CS_BG_U", "BASICAID",    "TAXMISC", "TAX",
                                                 "ATTCOECCSE",   "ATTCOECHCCSE", "ATT_SD_BS",  "ATT_SD_SUPP",
                                                 "CS_BA",        "ATTCSBGCOEADA"};
        // The tables here are also on the residence list, and must be: the names are tested inside
        // the residence block, so a table on this list alone would have them skipped.
        static const QStringList residenceNameTables{"AECOE",     "TAXMISC",     "TAX",  "ATTCOECCSE", "ATTCOECHCCSE",
                                                     "ATT_SD_BS", "ATT_SD_SUPP", "CS_BA"};
        s.kinds = (districtLevel.contains(s.upper) ? DistrictLevel : 0)
                  | (chartersByDistrictAllowed.contains(s.upper) ? ChartersByDistrictAllowed : 0)
                  | (residenceTables.contains(s.upper) ? Residence : 0)
                  | (residenceNameTables.contains(s.upper) ? ResidenceNames : 0);
    }
    const QString& upper = s.upper;
    // Stands in for a column the section lacks, so that val() can return a reference without
    // pointing at a temporary.
    static const QVariant none;
    // An absent column and an empty field both look null to the caller, and toLongLong() turns
    // either into 0. Where the difference matters, has() tells them apart. The reference is into
    // the row and lasts as long as the row's values do.
    const auto val = [&](const char* column) -> const QVariant& {
        const int i = columnIndex(s, column);
        return i < 0 ? none : row.values[i];
    };
    const auto has = [&](const char* column) { return columnIndex(s, column) >= 0; };
    const qint64 year = val("FISCAL_YEAR").toLongLong(), period = val("PERIOD_ID").toLongLong();
    const qint64 county = val("COUNTY_ID").toLongLong(), district = val("SCHOOL_DISTRICT_ID").toLongLong();
    const qint64 school = val("SCHOOL_ID").toLongLong();
    // A year or period that is empty or has no column reads as 0 and is compared like any other
    // number.
    if (year != m_ctx.reportYear || period != m_ctx.reportPeriod)
        return refuse(line, QStringLiteral("The row is of fiscal year %1, period %2; the current ones are %3, period %4.")
                                .arg(year)
                                .arg(period)
                                .arg(m_ctx.reportYear)
                                .arg(m_ctx.reportPeriod));
    // Comes before the LEA look-ups, so from here on the row's county and the logon's are the same
    // number.
    if (county != m_ctx.countyId)
        return refuse(line, QStringLiteral("The row is of county %1, not of the logon county %2.").arg(county).arg(m_ctx.countyId));
    // Forms kept by the district carry its schools as rows: the district is the LEA, and the
    // school must be one of the district's of the kind the form is about.
    const bool byDistrict = !child && (s.kinds & DistrictLevel);
    // For a form kept by the district the LEA is looked for under school 0. A GATE row of district
    // 64000, school 1234 is checked here as district 64000, school 0, and its school is tested
    // separately further down.
    const qint64 leaSchool = byDistrict ? 0 : school;
    // A file mostly holds an LEA's rows one after the other: its LEA is checked once.
    if (child || m_leaPassed.county != county || m_leaPassed.district != district || m_leaPassed.school != leaSchool) {
        // The logon's list is held in memory, so an accepted row costs no query here; the database
        // is asked just to word the refusal.
        if (!m_ctx.leas.contains(leaKey(county, district, leaSchool))) {
            // Asked only to tell the user which: an LEA the list lacks, or one outside the logon's.
            const bool open = lookUp(QStringLiteral("COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                                     {county, district, leaSchool});
            return refuse(line, QStringLiteral("The %1 row is of county %2, district %3, school %4, which is %5.")
                                    .arg(s.table)
                                    .arg(county)
                                    .arg(district)
                                    .arg(leaSchool)
                                    .arg(open ? QStringLiteral("not one of the LEAs of the logon's list")
                                              : QStringLiteral("not an open LEA of %1 in the LEA list; where this list "
                                                               "is behind, bring it up to date (Get Latest at the "
                                                               "logon), then import the file again")
                                                    .arg(m_ctx.reportYear)));
        }
        // A child row belongs to its form's row of the same LEA: without one in the file it would
        // hang on a row the file does not send.
        if (child && !m_mainLeas.contains(leaKey(county, district, school)))
            return refuse(line, QStringLiteral("The %1 row is of county %2, district %3, school %4, of which the file holds "
                                               "no row of %5; a child row comes only with its form's row.")
                                    .arg(s.table)
                                    .arg(county)
                                    .arg(district)
                                    .arg(school)
                                    .arg(m_main.table));
        // Asked after the LEA is known to be in the logon's list, so the catalogue and the gate
        // are not consulted for an LEA that is refused anyway.
        if (!child && !formAppliesTo(county, district, leaSchool))
            return refuse(line, QStringLiteral("District %1, school %2 is not a kind of LEA that %3 is entered for.")
                                    .arg(district)
                                    .arg(leaSchool)
                                    .arg(m_display));
        if (!child) {
            // Set once the LEA has passed the tests above, never for a refused row. A row of the
            // same LEA then skips this whole block, including the insert into m_mainLeas, so the
            // two must be reset together: clearing m_mainLeas alone would leave the child rows of
            // that LEA without their form row.
            m_leaPassed = {county, district, leaSchool};
            m_mainLeas.insert(leaKey(county, district, leaSchool));
        }
    }
    // These two tables are tested in three places: the school code, the SELPA named as residence,
    // and the SELPA's name near the end.
    const bool selpaAllocation = upper == QLatin1String("SPEDTAXALLOC") || upper == QLatin1String("SELPAADAALLOC");
    if (byDistrict && school != 0 && selpaAllocation) {
        // An allocation row names a SELPA unit of the county by its own school code, as the
        // screen's SELPA list gives it.
        if (!lookUp(QStringLiteral("LEA_TYPE = 5 AND COUNTY_ID = ? AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                    {county, school, val("RES_SCHOOL_DISTRICT_ID")}))
            return refuse(line, QStringLiteral("School %1 is not an open SELPA unit %2 of the county that %3 takes.")
                                    .arg(school)
                                    .arg(val("RES_SCHOOL_DISTRICT_ID").toString(), s.table));
    } else if (byDistrict && school != 0 && upper == QLatin1String("ROCPSCHOOL")) {
        // The county office enters the small high schools of its ROC/P's member districts: the
        // school is one of the row's ROC/P district, served by the row's ROC/P, as the screen lists them.
        const QVariant& ropDistrict = val("ROP_DISTRICT").isNull() ? val("SCHOOL_DISTRICT_ID") : val("ROP_DISTRICT");
        // An empty ROP_DISTRICT falls back to the row's own district. All conditions must hold in
        // one record, so a school of the right district that is served by another ROC/P is
        // refused.
        if (!lookUp(QStringLiteral("LEA_TYPE = 4 AND CHARTER_ID = 'N' AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                   "SCHOOL_ID = ? AND ROCP = ?"),
                    {county, ropDistrict, school, val("ROP")}))
            return refuse(line, QStringLiteral("School %1 is not an open school of district %2 served by ROC/P %3 that %4 takes.")
                                    .arg(school)
                                    .arg(ropDistrict.toString(), val("ROP").toString(), s.table));
    } else if (byDistrict && school != 0) {
        // An extra condition on the school for the tables that reach this branch. It stays empty
        // for BRL_SD_CSP_NEW, where any open record with that school code in the district will do.
        // Rows with school 0 or no school are the district's own and never come here.
        QString kind;
        if (upper == QLatin1String("BRL_SD_NSES_ADA") || upper == QLatin1String("BRL_SD_NSHS_ADA"))
            kind = QStringLiteral(" AND LEA_TYPE = 4 AND CHARTER_ID = 'N' AND EXCEPTION_SD_SCH_2501 = -1");
        else if (upper == QLatin1String("BRL_SD_NSCHS_ADA"))
            kind = QStringLiteral(" AND LEA_TYPE = 4 AND CHARTER_ID = 'N'");
        else if (upper.startsWith(QLatin1String("GATE")))
            kind = QStringLiteral(" AND LEA_TYPE = 4 AND CHARTER_ID = 'Y'");
        // The district is part of the condition, so a school code that exists under another
        // district of the county does not pass.
        if (!lookUp(QStringLiteral("COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?") + kind, {county, district, school}))
            return refuse(line, QStringLiteral("School %1 is not an open school of district %2 that %3 takes.")
                                    .arg(school)
                                    .arg(district)
                                    .arg(s.table));
    }

    // The district's own conditions for some forms.
    if (!child && !(s.kinds & ChartersByDistrictAllowed)
        && lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND CS_BA_CHARTER_FILL_BY_DIST = -1"),
                  {district, county}))
        return refuse(line, QStringLiteral("District %1 fills its charter schools' forms itself; %2 takes no rows of it.")
                                .arg(district)
                                .arg(s.table));
    // The condition names no school, so the mark may stand on any open record of the district. The
    // same holds for the two district conditions beside it.
    if (upper == QLatin1String("ATT_SD_BS")
        && !lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND IS_BASIC_AID_CHOICE = -1"), {district, county}))
        return refuse(line, QStringLiteral("District %1 is not a basic aid choice district.").arg(district));
    if (upper == QLatin1String("ATT_SD_SUPP")
        && !lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND EXCEPTION_ATT_SUPP = -1"), {district, county}))
        return refuse(line, QStringLiteral("District %1 has no attendance supplement exception.").arg(district));

    // District and county of residence, and their names.
    const bool supp = upper == QLatin1String("ATT_SD_SUPP");
    // For ATT_SD_SUPP the county, the district and their names must all be found among the records
    // marked for that list; for other tables the addition is empty and the open records of the
    // year are enough.
    const QString suppList = supp ? QStringLiteral(" AND EXCEPTION_ATT_SUPP_LIST = -1") : QString();
    // An empty SELPA is let by at this step; form rows meet the fuller test of code, school and
    // name together further down.
    if (selpaAllocation && !val("RES_SCHOOL_DISTRICT_ID").isNull()
        && !lookUp(QStringLiteral("LEA_TYPE = 5 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                   {m_ctx.countyId, val("RES_SCHOOL_DISTRICT_ID")}))
        return refuse(line, QStringLiteral("%1 is not an open SELPA of the county.").arg(val("RES_SCHOOL_DISTRICT_ID").toString()));
    if (s.kinds & Residence) {
        // The county is tested first, since the district is then looked up within it. An empty
        // field of either is not tested for itself.
        const QVariant resCounty = val("RES_COUNTY_ID"), resDistrict = val("RES_SCHOOL_DISTRICT_ID");
        if (!resCounty.isNull() && !lookUp(QStringLiteral("COUNTY_ID = ?") + suppList, {resCounty}))
            return refuse(line, QStringLiteral("County of residence %1 has no open LEA.").arg(resCounty.toString()));
        // School 0 picks the district's own record, so a school's record cannot vouch for the
        // district.
        if (!resDistrict.isNull()
            && !lookUp(QStringLiteral("SCHOOL_ID = 0 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?") + suppList,
                       {resCounty, resDistrict}))
            return refuse(line, QStringLiteral("District of residence %1 is not an open district of county %2.")
                                    .arg(resDistrict.toString(), resCounty.toString()));
        if (s.kinds & ResidenceNames) {
            // Two spellings of the name column occur among these tables. A spelling the table
            // lacks is passed over, so one loop serves them all.
            for (const char* nameColumn : {"RES_COUNTY_NAME", "RESCOUNTYNAME"}) {
                const QVariant n = val(nameColumn);
                // The name must belong to the code given beside it, not merely exist. Spaces at
                // its ends are dropped for the comparison, while the message shows the text as it
                // was read.
                if (has(nameColumn) && !n.isNull()
                    && !lookUp(QStringLiteral("SCHOOL_ID = 0 AND COUNTY_ID = ? AND COUNTY_NAME = ?") + suppList,
                               {resCounty, n.toString().trimmed()}))
                    return refuse(line, QStringLiteral("\"%1\" is not the name of county %2.").arg(n.toString(), resCounty.toString()));
            }
            // The district's name is compared by district code alone, without the county.
            for (const char* nameColumn : {"RES_SCHOOL_DISTRICT_NAME", "RESSCHOOLDISTNAME"}) {
                const QVariant n = val(nameColumn);
                if (has(nameColumn) && !n.isNull()
                    && !lookUp(QStringLiteral("SCHOOL_ID = 0 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_DISTRICT_NAME = ?")
                                   + suppList,
                               {resDistrict, n.toString().trimmed()}))
                    return refuse(line,
                                  QStringLiteral("\"%1\" is not the name of district %2.").arg(n.toString(), resDistrict.toString()));
            }
        }
    }

    // Child rows have by now passed the year, county, LEA and residence tests. What follows
    // concerns the two infant funding tables; other child tables have no further rules.
    if (child) {
        if (upper == QLatin1String("INFANTFUNDINGTRANSFER")) {
            // An empty transfer type reads as 0 and is therefore refused, unlike the optional
            // marks of other forms, which may be empty.
            const qint64 type = val("TrType").toLongLong();
            if (type != 1 && type != 2)
                return refuse(line, QStringLiteral("The transfer type is %1; it must be 1 (in) or 2 (out).").arg(type));
            // Name, school code and district code must meet in one record of type 5, so a right
            // code with another unit's name is refused. The county is not part of the condition,
            // so a unit of another county can be named.
            if (!lookUp(QStringLiteral("LEA_TYPE = 5 AND SCHOOL_DISTRICT_NAME = ? AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                        {val("SelpaAuName").toString().trimmed(), val("SelpaAuSchoolId"), val("SelpaAU")}))
                return refuse(line, QStringLiteral("SELPA administrative unit %1 \"%2\" is not open.")
                                        .arg(val("SelpaAU").toString(), val("SelpaAuName").toString()));
            // Like the look-up before it, but the LEA may be of any type.
            if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_NAME = ? AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                        {val("SelpaDistrictName").toString().trimmed(), val("SelpaDistSchoolId"), val("SelpaDist")}))
                return refuse(line, QStringLiteral("SELPA district %1 \"%2\" is not open.")
                                        .arg(val("SelpaDist").toString(), val("SelpaDistrictName").toString()));
        }
        if (upper == QLatin1String("INFANTFUNDINGALLOCATION")
            && !lookUp(QStringLiteral("SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ? AND ALLOCATIONPROGRAM = -1"),
                       {val("SelpaAUDistSchoolId"), val("SelpaAUDist")}))
            return refuse(line, QStringLiteral("District %1 is not an open district of an allocation programme.")
                                    .arg(val("SelpaAUDist").toString()));
        // Ends the check for child rows before the rules of single forms, which read columns of
        // the form's own table.
        return true;
    }

    // Rules of single forms.
    if (const asciiImport::PeriodsTaken taken = asciiImport::periodsTaken(upper);
        !taken.periods.isEmpty() && !taken.periods.contains(int(period)))
        return refuse(line, QStringLiteral("The form is entered for %1.").arg(QLatin1String(taken.named)));
    // True for a value above zero; an empty field, a zero and a negative number all give false.
    const auto over0 = [&](const char* column) { return !val(column).isNull() && val(column).toDouble() > 0; };
    if (upper == QLatin1String("INFANTFUNDING")
        && !lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ? AND LEA_TYPE = 5 AND "
                                  "INFANTPROGRAM = -1"),
                   {district, school, county}))
        return refuse(line, QStringLiteral("District %1 is not a SELPA of the infant programme.").arg(district));
    // The column may be missing or empty; the type is judged when there is one.
    if (upper == QLatin1String("TAX") && has("TAXTYPE") && !val("TAXTYPE").isNull()) {
        const qint64 type = val("TAXTYPE").toLongLong();
        if (type != 0 && type != 1)
            return refuse(line, QStringLiteral("The tax type is %1; it must be 0 or 1.").arg(type));
        // Type 0 goes with districts whose code begins with "10", type 1 with the others. For type
        // 1 and a code such as 10123 both sides of the comparison are true and the row is refused;
        // type 0 with the same code gives false against true and passes.
        const bool county10 = val("RES_SCHOOL_DISTRICT_ID").toString().left(2) == QLatin1String("10");
        if (!val("RES_SCHOOL_DISTRICT_ID").isNull() && (type == 1) == county10)
            return refuse(line, QStringLiteral("Tax type %1 does not fit the district of residence %2.")
                                    .arg(type)
                                    .arg(val("RES_SCHOOL_DISTRICT_ID").toString()));
    }
    if (upper == QLatin1String("ATT_CS_BG_U")) {
        // An empty type or form number is accepted; each is held to its list of values when
        // present.
        const QVariant type = val("TYPE"), formNo = val("FORM_NO");
        if (!type.isNull() && !QList<qint64>{1, 2, 11}.contains(type.toLongLong()))
            return refuse(line, QStringLiteral("The row type is %1; it must be 1, 2 or 11.").arg(type.toString()));
        if (!formNo.isNull() && formNo.toLongLong() != 43 && formNo.toLongLong() != 45)
            return refuse(line, QStringLiteral("The form number is %1; it must be 43 or 45.").arg(formNo.toString()));
    }
    // An empty school counts as a school row here, although it reads as 0 elsewhere in this
    // method. Counts that are empty or 0 are accepted on such rows.
    if (upper == QLatin1String("GATE_ALL") && (val("SCHOOL_ID").isNull() || school > 0)
        && (over0("NO_PUPILS_ONE_SEMESTER") || over0("NO_PUPILS_TWO_SEMESTER") || over0("TOT")))
        return refuse(line, QStringLiteral("A school row of GATE takes no pupil counts."));
    if (upper == QLatin1String("BRL_SD_CSP_NEW")) {
        // An empty grade is allowed and is not compared with the list.
        const QString grade = val("GRADE").toString();
        if (!grade.isEmpty() && !QStringList{"O", "K", "F", "S"}.contains(grade))
            return refuse(line, QStringLiteral("The grade is \"%1\"; it must be O, K, F or S.").arg(grade));
        const QVariant full = val("FULL_PERIOD");
        if (!full.isNull() && full.toLongLong() != 0 && full.toLongLong() != 1)
            return refuse(line, QStringLiteral("The full-period mark is %1; it must be 0 or 1.").arg(full.toString()));
        // Rows with an empty grade fall under this rule too, so they may not name a school either.
        if (grade != QLatin1String("S") && school > 0)
            return refuse(line, QStringLiteral("Only rows of grade S name a school."));
    }
    if (upper == QLatin1String("SECOSTPOOL")) {
        // A district's claims mostly name its SELPA location and the school of the row before:
        // the answers for the values that passed then are not asked for again.
        const QVariant &location = val("SELPALOCATION"), &licence = val("LICENSENUMBER"), &name = val("NAME");
        // Compared below are all the values the two look-ups depend on. A look-up added to this
        // block must have its values added to that comparison, or an old answer would be taken for
        // a new question.
        CostPoolPassed& passed = m_costPoolPassed;
        if (!passed.valid || passed.district != district || passed.school != school || passed.county != county
            || !sameKeyValue(passed.location, location) || !sameKeyValue(passed.licence, licence)
            || !sameKeyValue(passed.name, name)) {
            // Dropped before asking, so that a refusal in between leaves no entry marked as
            // passed.
            passed.valid = false;
            if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ? AND AU_COUNTY = ?"),
                        {district, school, county, location}))
                return refuse(line, QStringLiteral("District %1 is not an open LEA of SELPA location %2.")
                                        .arg(district)
                                        .arg(location.toString()));
            // The code and the name must stand in the same row of the list; spaces at the ends of
            // either are ignored.
            if (!listed(QStringLiteral("SELECT 1 FROM QorNps WHERE NPSCODE = ? AND NPSNAME = ? LIMIT 1"),
                        {licence.toString().trimmed(), name.toString().trimmed()}))
                return refuse(line, QStringLiteral("\"%1\" %2 is not a nonpublic school of the list.")
                                        .arg(name.toString(), licence.toString()));
            // Reached when both look-ups have passed. The values are copied, as the references
            // above end with the row.
            passed = {true, county, district, school, location, licence, name};
        }
        // The screen marks a claim whose school the user typed in by hand with -1 (its school
        // was found in the list above all the same); an empty mark or any other value is no claim of it.
        const QVariant& added = val("USERADDED");
        // The test for null comes first because an empty mark would otherwise read as 0 and pass.
        if (added.isNull() || (added.toLongLong() != 0 && added.toLongLong() != -1))
            return refuse(line, QStringLiteral("A cost pool row's user-added mark is %1; it must be 0 or -1.")
                                    .arg(added.isNull() ? QStringLiteral("empty") : added.toString()));
    }
    if (upper == QLatin1String("SENPSLCI")) {
        // The SELPA location must be the one on the LEA's own open record, so a location that
        // exists for another LEA is refused.
        if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ? AND AU_COUNTY = ?"),
                    {district, school, county, val("SELPALOCATION")}))
            return refuse(line, QStringLiteral("District %1 is not an open LEA of SELPA location %2.")
                                    .arg(district)
                                    .arg(val("SELPALOCATION").toString()));
        // Type 0 names a nonpublic school, type 1 an agency and the institution the pupils live in;
        // other types are looked up no further.
        const QVariant type = val("NPSNPATYPEID");
        const QString code = val("CODE").toString().trimmed(), name = val("NAME").toString().trimmed();
        // Hides the member of the same name, which is why the call inside goes through this. Each
        // call makes a new text with a new address, so repeated questions are answered from the
        // store with full keys.
        const auto listed = [&](const char* sql, const QVariantList& params) {
            return this->listed(QLatin1String(sql), params);
        };
        // An empty type would convert to 0 and be taken for a nonpublic school, hence the test for
        // null.
        if (!type.isNull() && type.toLongLong() == 0
            && !listed("SELECT 1 FROM QorNps WHERE NpsCode = ? AND NpsName = ? LIMIT 1", {code, name}))
            return refuse(line, QStringLiteral("\"%1\" %2 is not a nonpublic school of the list.").arg(name, code));
        // Type 1 has to pass both lists: the agency by CODE and NAME, then the institution by its
        // licence number and name.
        if (!type.isNull() && type.toLongLong() == 1) {
            if (!listed("SELECT 1 FROM QorNpa WHERE NpaCode = ? AND NpaName = ? LIMIT 1", {code, name}))
                return refuse(line, QStringLiteral("\"%1\" %2 is not a nonpublic agency of the list.").arg(name, code));
            const QString licence = val("LCILICENSENUMBER").toString().trimmed(), lci = val("LCINAME").toString().trimmed();
            if (!listed("SELECT 1 FROM QorLci WHERE LciLicenseNumber = ? AND LciName = ? LIMIT 1", {licence, lci}))
                return refuse(line,
                              QStringLiteral("\"%1\" %2 is not a licensed children's institution of the list.").arg(lci, licence));
        }
    }
    if (upper == QLatin1String("ROCPDISTRICT")) {
        // Confirms that the ROC/P exists under this code and name before the district is tested as
        // its member.
        if (!lookUp(QStringLiteral("LEA_TYPE = 6 AND SCHOOL_DISTRICT_NAME = ? AND SCHOOL_DISTRICT_ID = ?"),
                    {val("ROPNAME").toString().trimmed(), val("ROP")}))
            return refuse(line, QStringLiteral("ROC/P %1 \"%2\" is not an open ROC/P.").arg(val("ROP").toString(), val("ROPNAME").toString()));
        // The third value ties the district to the ROC/P just confirmed: an open district with the
        // right name that belongs to another ROC/P fails.
        if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_NAME = ? AND SCHOOL_DISTRICT_ID = ? AND ROCP = ?"),
                    {val("ROPDISTNAME").toString().trimmed(), val("ROP_DISTRICT"), val("ROP")}))
            return refuse(line, QStringLiteral("District %1 \"%2\" is not an open member district of ROC/P %3.")
                                    .arg(val("ROP_DISTRICT").toString(), val("ROPDISTNAME").toString(), val("ROP").toString()));
    }
    if (selpaAllocation) {
        // Group 7 is turned away for SPEDTAXALLOC alone; a SELPAADAALLOC row goes on to the
        // look-up below.
        if (upper == QLatin1String("SPEDTAXALLOC") && m_ctx.logonUserGroup == 7)
            return refuse(line, QStringLiteral("A county auditor imports no tax allocation."));
        // This also covers rows with school 0, which the school test further up skips: code,
        // school and name must together match one open SELPA of the county.
        if (!lookUp(QStringLiteral("LEA_TYPE = 5 AND SCHOOL_DISTRICT_NAME = ? AND COUNTY_ID = ? AND SCHOOL_ID = ? AND "
                                   "SCHOOL_DISTRICT_ID = ?"),
                    {val("RESSCHOOLDISTNAME").toString().trimmed(), county, school, val("RES_SCHOOL_DISTRICT_ID")}))
            return refuse(line, QStringLiteral("SELPA %1 \"%2\" is not an open SELPA of the county.")
                                    .arg(val("RES_SCHOOL_DISTRICT_ID").toString(), val("RESSCHOOLDISTNAME").toString()));
    }
    if (upper == QLatin1String("BRL_SD_CSP_NEW")) {
        // Column formats: sizes as the form's boxes take them.
        const QString grade = val("GRADE").toString();
        // An empty grade is treated as grade F in the size rules below.
        const bool firstGrade = grade.isEmpty() || grade == QLatin1String("F");
        // Lengths are counted in characters, so a decimal point takes a place. With grade K an
        // enrollment of 20 has two and passes, while 20.5 has four and is refused; with grade F,
        // 20.4375 has seven and just passes.
        const auto text = [&](const char* column) { return numberText(val(column)).trimmed(); };
        if (!val("AVG_CLASS_ENROLL_SIZE").isNull() && text("AVG_CLASS_ENROLL_SIZE").size() > (firstGrade ? 7 : 2))
            return refuse(line, QStringLiteral("The average class enrollment %1 is too long for grade %2.")
                                    .arg(text("AVG_CLASS_ENROLL_SIZE"), grade));
        // Four characters in all: 1250 passes, 12500 does not.
        if (!val("NO_CLASSES_SIZE").isNull() && text("NO_CLASSES_SIZE").size() > 4)
            return refuse(line, QStringLiteral("The number of classes %1 is longer than four digits.").arg(text("NO_CLASSES_SIZE")));
        const QVariant fraction = val("FRACTION_IN_SESSION");
        if (!fraction.isNull()) {
            const QString t = text("FRACTION_IN_SESSION");
            // The text is split at the point into two numbers. For 1.25, whole is 1 and part is
            // 25, the digits read as a number of their own, so part is of use just for telling
            // whether anything other than zero follows the point.
            const bool point = t.contains(QLatin1Char('.'));
            const double whole = t.section(QLatin1Char('.'), 0, 0).toDouble();
            const double part = point ? t.section(QLatin1Char('.'), 1).toDouble() : 0;
            const QVariant full = val("FULL_PERIOD");
            bool bad = false;
            // With an empty grade or grade F the full-period mark plays no part; the digits before
            // the point may number up to seven.
            if (firstGrade)
                bad = t.section(QLatin1Char('.'), 0, 0).size() > 7;
            else if (!full.isNull() && full.toLongLong() == 1)
                bad = point && whole > 0;
            else if (!full.isNull() && full.toLongLong() == 0)
                bad = point ? (whole > 1 || part > 0) : fraction.toDouble() > 1;
            if (bad)
                return refuse(line, QStringLiteral("The fraction in session %1 does not fit the full-period mark.").arg(t));
        }
    }
    return true;
}

// Judges the tallies of noteTableRules() once the file's rows have been noted. A district with s =
// 3 and other = 0 must be found as an open small district of the logon's county, while s = 3 and
// other = 1 needs no look-up. If several districts fail, which one is named is not fixed, as the
// hash has no set order.
bool AsciiImport::checkTableRules()
{
    if (m_upper == QLatin1String("BRL_SD_CSP_NEW")) {
        // A district with rows of grade S alone must be an open small district.
        for (auto it = m_grades.cbegin(); it != m_grades.cend(); ++it)
            if (it.value().s > 0 && it.value().other == 0
                && !lookUp(QStringLiteral("LEA_TYPE = 3 AND SMALL_DISTRICT = -1 AND SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ?"),
                           {it.key(), m_ctx.countyId}))
                return refuse(it.value().firstLine,
                              QStringLiteral("District %1 has rows of grade S only but is not a small district.").arg(it.key()));
    }
    return true;
}

} // namespace tv::exchange
