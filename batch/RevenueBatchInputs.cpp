// The input side of the base revenue step: the bodies that clear a step's rows and insert its
// input rows, the read-back they leave, and the columns some steps complete before the calculation.
// Every value is bound; table and column names are fixed texts of the tables below, checked
// against the schema before use.
#include "batch/RevenueBatch.h"

#include "core/CountyProgramRows.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <stdexcept>

namespace revenue {

// One column of an INSERT ... SELECT: insertInputs puts `column` in the column list and `value`,
// as raw SQL text, at the same place in the SELECT list. A `value` may itself be a "?", which then
// takes its bound parameter ahead of those of the WHERE clause.
struct StepInput {
    // Checked against the result table's columns without regard to case, then quoted, before it
    // reaches the SQL.
    QString column;  // in the result table
    // Goes into the statement unquoted, so it must be fixed text that uses only the aliases the
    // body's FROM clause defines.
    QString value;   // expression over A (qor_leas), b and c (the sources)
};

namespace {

using Input = StepInput;

// Kindergarten to grade 3 is the sum of two source columns; a missing addend counts as 0.
QString sum(const QStringList& addends)
{
    // Each addend gets its own IFNULL, since in SQL one NULL would make the whole addition NULL:
    // with b.X = 12.5 and b.Y NULL the result is 12.5.
    QStringList parts;
    for (const QString& a : addends)
        parts << QStringLiteral("IFNULL(%1, 0)").arg(a);
    // The outer brackets also serve as a mark: the form 34 body takes an expression that starts
    // with "(" as already guarded against NULL and does not wrap it again.
    return QLatin1Char('(') + parts.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

// The columns that tell whose row it is. All come from the LEA row A except the period, which only
// the source row b supplies here, so a FROM clause used with it must define both aliases.
// SCHOOL_NAME has to stay last, because the form 7 body drops it with removeLast().
QVector<Input> identity()
{
    return {{QStringLiteral("FISCAL_YEAR"), QStringLiteral("A.FISCAL_YEAR")},
            {QStringLiteral("PERIOD_ID"), QStringLiteral("b.PERIOD_ID")},
            {QStringLiteral("COUNTY_ID"), QStringLiteral("A.COUNTY_ID")},
            {QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("A.SCHOOL_DISTRICT_ID")},
            {QStringLiteral("SCHOOL_ID"), QStringLiteral("A.SCHOOL_ID")},
            {QStringLiteral("SCHOOL_NAME"), QStringLiteral("A.SCHOOL_NAME")}};
}

// The four grade spans of one column group of a worksheet row (alias `from`), under the result
// table's names `targets` (kindergarten-3, 4-6, 7-8, 9-12).
QVector<Input> spans(const QString& from, const QString& suffix, const QStringList& targets)
{
    // Builds a source column reference, for instance "b.GG4to6ADA1" from alias "b" and suffix "1".
    const auto col = [&](const char* name) { return from + QLatin1Char('.') + QLatin1String(name) + suffix; };
    // Only the first span is a sum and so guarded against NULL; the other three pass the source
    // value on as it is, NULL included. `targets` must hold four names in this order.
    return {{targets[0], sum({col("GKinderADA"), col("GG1to3ADA")})},
            {targets[1], col("GG4to6ADA")},
            {targets[2], col("GG7to8ADA")},
            {targets[3], col("GG9to12ADA")}};
}

// The suffix goes after the whole name, so "1" gives GKto31, G4to6ADA1, G7to81 and G9to121. Only
// the 4-6 span carries "ADA" in its name.
QStringList spanNames(const QString& suffix)
{
    return {QStringLiteral("GKto3") + suffix, QStringLiteral("G4to6ADA") + suffix, QStringLiteral("G7to8") + suffix,
            QStringLiteral("G9to12") + suffix};
}

// The two name columns are parameters because the source tables spell them differently; each is
// used both as the target column and as the column read from b, so both tables must have it under
// the same name.
QVector<Input> residence(const char* countyName, const char* districtName)
{
    return {{QStringLiteral("RES_COUNTY_ID"), QStringLiteral("b.RES_COUNTY_ID")},
            {QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("b.RES_SCHOOL_DISTRICT_ID")},
            {QString::fromLatin1(countyName), QStringLiteral("b.") + QString::fromLatin1(countyName)},
            {QString::fromLatin1(districtName), QStringLiteral("b.") + QString::fromLatin1(districtName)}};
}

// Which columns a school body takes besides those of identity(): none, the district of residence
// under long or short name columns, one group of grade spans, or five groups of them.
enum class Shape { Identity, Residence, ResidenceShort, Spans, TrackSpans };

// A charter school's input body: one input row per source row of the school, year and period.
struct SchoolBody {
    // Compared with StepCall::formNo, not with StepCall::step.
    int step;
    // Passed through canonical() before use; when that finds no such table the step gets no input
    // rows.
    const char* source;
    // Joined to the WHERE clause as text and holds no "?", so it does not shift the order of the
    // bound values.
    const char* filter;  // a fixed further condition on b
    Shape shape;
};

// One entry per form: inputBody runs the first match and stops, so a second entry for the same
// form would have no effect. An entry here also makes readBackKind treat the form as a school
// step, which is what lets inputBody empty and refill its rows.
const SchoolBody kSchoolBodies[] = {
    {300, "ATT_CS_BG_U", "b.FORM_NO = 45 AND b.TYPE = 2", Shape::Identity},
    {301, "ATT_CS_BG_U", "b.FORM_NO = 43 AND b.TYPE = 2", Shape::Identity},
    {302, "ATT_CS_RL", "", Shape::Identity},
    {303, "AttCsBgCoe", "", Shape::Identity},
    {304, "ATT_CS_BG_U", "b.FORM_NO = 43 AND b.TYPE = 2", Shape::Identity},
    {305, "ATT_CS_BG_U", "b.FORM_NO = 45 AND b.TYPE = 2", Shape::Identity},
    {306, "ATT_CS_RL", "", Shape::Identity},
    {307, "AttCsBgCoe", "", Shape::Identity},
    {308, "ADATrackEHS", "", Shape::TrackSpans},
    {309, "ADATrackBGU", "", Shape::TrackSpans},
    {310, "ADATrackBGCOE", "", Shape::TrackSpans},
    {312, "ADATrackEHS", "", Shape::TrackSpans},
    {313, "ADATrackBGU", "", Shape::TrackSpans},
    {315, "ADATrackBGCOE", "", Shape::TrackSpans},
    {75, "AttCsBgCoeAda", "", Shape::Residence},
    {53, "AttCsBgCoe", "", Shape::Identity},
    {71, "AttCsBgCoeAda", "", Shape::Residence},
    {74, "AttCoeCHCcSe", "", Shape::ResidenceShort},
    {54, "ATT_CS_BG_U", "b.FORM_NO = 43 AND b.TYPE = 1", Shape::Identity},
    {60, "ATT_CS_BG_U", "b.FORM_NO = 45 AND b.TYPE = 1", Shape::Identity},
    {69, "ATT_CS_BG_U", "b.FORM_NO = 45 AND b.TYPE = 11", Shape::Identity},
    {317, "CS_BA", "", Shape::Residence},
    {18, "ADAEhs", "", Shape::Spans},
    {4, "ADACoe", "", Shape::Spans},
    {11, "ATT_CS_RL", "", Shape::Identity},
    {12, "ATT_CS_RL", "", Shape::Identity},
    {3, "ADAEhs", "", Shape::Spans},
    {8, "ADACoe", "", Shape::Spans},
};

// Starts from identity() and appends the columns of the shape, so a shape can only add to the key
// and name columns.
QVector<Input> inputsOf(Shape shape)
{
    QVector<Input> out = identity();
    switch (shape) {
    case Shape::Identity:
        break;
    case Shape::Residence:
        out += residence("RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME");
        break;
    case Shape::ResidenceShort:
        out += residence("resCountyname", "resSchoolDistname");
        break;
    case Shape::Spans:
        out += spans(QStringLiteral("b"), {}, spanNames({}));
        break;
    case Shape::TrackSpans:
        // Five groups of four spans, the first without a suffix: 20 columns on top of the 6 of
        // identity(). With suffix "2", for example, GKto32 is the sum of b.GKinderADA2 and
        // b.GG1to3ADA2.
        for (const QString& suffix : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4")})
            out += spans(QStringLiteral("b"), suffix, spanNames(suffix));
        break;
    }
    return out;
}

// The lines of the county-program worksheet: the elementary column of a program line gives the odd
// key, its high school column the even one; each has a classroom-based twin prefixed "Class".
const char* const kSciCsLines[] = {
    "CountySchoolTuitionFund", "JuvenileHallsHomesCamps", "CountyGroupHomeInstitutionPupils",
    "CommunitySchoolsPupils#1", "CommunitySchoolsPupils#2", "CommunitySchoolsPupils#3", "OpportunitySchools",
    "SpecializedSchools", "TechAGNationalResource", "ADAStudentsArvSafe", "MandatoryExpelledPupils",
    "AllOtherPupils", "Th5hourADA#1", "Th6hourADA#1", "Th5hourADA#2", "Th6hourADA#2", "ROCP",
    "AdultsCorrectionalFacilities", "HandicappedAdults", "Adults", "ADAIncludedROCP", "ADAIncludedAdults"};

// Puts the level between the stem and the number after "#": "CommunitySchoolsPupils#2" with `high`
// set gives "CommunitySchoolsPupilsHigh2", and "ROCP" without it gives "ROCPElementary".
QString sciCsColumn(const char* line, bool high)
{
    const QString text = QString::fromLatin1(line);
    // indexOf answers -1 for a line without "#"; the whole text is then the stem and no number is
    // appended.
    const int hash = text.indexOf(QLatin1Char('#'));
    const QString stem = hash < 0 ? text : text.left(hash);
    const QString number = hash < 0 ? QString() : text.mid(hash + 1);
    return stem + (high ? QStringLiteral("High") : QStringLiteral("Elementary")) + number;
}

// The order is a contract: readBackValues supplies its values in this order, a district step takes
// the first four, and the row counts of forms 51 and 34 list their conditions the same way.
// SCHOOL_ID must therefore stay last.
const QStringList kRecordKey{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                             QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

// Raised when a result table lacks a column the step needs. It is not a LeaRefusal, so it does not
// take the path that skips one LEA and goes on: the mismatch lies in the schema, not in the data
// of that LEA.
struct InputFailure : std::runtime_error {
    explicit InputFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

} // namespace

// Answers from a fixed list, separate from kSchoolBodies: the bodies with form numbers below 300
// are all in it, those from 300 up are not. A form added to one list is not thereby in the other.
bool RevenueBatchRun::schoolInContext(int formNo)
{
    static const QSet<int> steps{3, 4, 8, 11, 12, 18, 34, 36, 37, 51, 52, 53, 54, 60, 64, 66, 69, 71, 74, 75};
    return steps.contains(formNo);
}

// Builds the INSERT on first use and from then on only binds `params` and executes it. The
// statement is found again by form, variant and call.table alone, so whatever else changes the
// text that `parts` produces must have a variant of its own; otherwise a later call would silently
// run the earlier text.
void RevenueBatchRun::insertInputs(const StepCall& call, const StepPlan& plan, int variant, const QVariantList& params,
                                   const std::function<void(QVector<Input>&, QString&, QString&)>& parts)
{
    // The lambda runs within this call or not at all, which is why it and the callers' `parts` may
    // capture locals by reference. The column check inside it is likewise made only when the
    // statement is first built.
    statement(Use::Inputs, call.formNo, variant, call.table, [&] {
        QVector<Input> inputs;
        QString from;
        QString where;
        parts(inputs, from, where);
        QStringList columns;
        QStringList values;
        for (const Input& i : inputs) {
            // plan.known holds upper-case names while the inputs use mixed case, hence toUpper().
            // Failing here names the table and column before any SQL is prepared.
            if (!plan.known.contains(i.column.toUpper()))
                throw InputFailure(QStringLiteral("The result table %1 has no column %2.").arg(plan.table, i.column));
            columns << tv::quoteIdentifier(i.column);
            // Added in step with `columns`, so the two lists stay paired by position. A "?" among
            // the values comes before those of the WHERE clause and takes the first entries of
            // `params`.
            values << i.value;
        }
        // DISTINCT: source rows that differ only in what the step does not take (a school's rows
        // per district of residence in a worksheet kept per school) make one input row, not a
        // clash of keys.
        return QStringLiteral("INSERT INTO %1 (%2) SELECT DISTINCT %3 FROM %4 WHERE %5")
            .arg(tv::quoteIdentifier(plan.table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                 from, where);
    }).execute(params);
}

namespace {

// How a step's rows are found again. School and District steps make their own input rows, by the
// five or the first four key columns; Key steps make none and only read what is there.
enum class ReadBackKind { Key, School, District };

// Decides by form number whether a step has an input body, and must agree with inputBody. A form
// with a body there but Key here would never run it; one given School or District here without a
// body would have its rows emptied and nothing inserted.
ReadBackKind readBackKind(int formNo)
{
    // The forms of the table need no case below; the switch names just those whose bodies are
    // written out in inputBody.
    for (const SchoolBody& body : kSchoolBodies)
        if (body.step == formNo)
            return ReadBackKind::School;
    switch (formNo) {
    case 51:
    case 34:
    case 52:
        return ReadBackKind::School;
    case 7:
    case 318:
        return ReadBackKind::District;
    default:
        return ReadBackKind::Key;
    }
}

// The school's own LEA row: open, a charter school, of the district and county passed.
const QString kCharterWhere =
    QStringLiteral("A.STAT_TYPE = 'OPEN' AND A.CHARTER_ID = 'Y' AND A.FISCAL_YEAR = ? AND b.PERIOD_ID = ? AND "
                   "A.SCHOOL_DISTRICT_ID = ? AND A.COUNTY_ID = ? AND A.SCHOOL_ID = ?");

// The source row under the school's own county and district codes only.
const QString kOwnRow =
    QStringLiteral(" AND b.COUNTY_ID = A.COUNTY_ID AND b.SCHOOL_DISTRICT_ID = A.SCHOOL_DISTRICT_ID");

// Joins by school and year only. The period comes from kCharterWhere, and the source row's own
// county and district codes are compared only where kOwnRow is added, as form 52 does. The alias
// is a parameter, though a WHERE clause built on kCharterWhere expects "b".
QString joined(const QString& source, const char* alias)
{
    return QStringLiteral("qor_leas AS A INNER JOIN %1 AS %2 ON (A.SCHOOL_ID = %2.SCHOOL_ID AND A.FISCAL_YEAR = "
                          "%2.FISCAL_YEAR)")
        .arg(tv::quoteIdentifier(source), QLatin1String(alias));
}

} // namespace

// Fills plan.columns and plan.ownInputs. plan.table and plan.known must be set beforehand, since
// the further key columns are checked against them. Each column added here needs its value at the
// same position in readBackValues.
void RevenueBatchRun::readBackOf(int formNo, StepPlan& plan) const
{
    // Steps with input rows of their own return early with the plain key, without the further key
    // columns below.
    switch (readBackKind(formNo)) {
    case ReadBackKind::School:
        plan.columns = kRecordKey;
        plan.ownInputs = true;
        return;
    case ReadBackKind::District:
        // Leaves out SCHOOL_ID, so emptying and reading back cover the rows of the district
        // whatever school id they carry.
        plan.columns = kRecordKey.mid(0, 4);
        plan.ownInputs = true;
        return;
    case ReadBackKind::Key:
        break;
    }
    // The steps that only read back: the rows of the key, with the further key columns of the
    // small-school and ROC/P steps.
    plan.columns = kRecordKey;
    plan.ownInputs = false;
    // Looks the name up as given, without toUpper(), so the names passed must be in upper case
    // like those in plan.known.
    const auto add = [&](const char* column) {
        if (!plan.known.contains(QString::fromLatin1(column)))
            throw InputFailure(
                QStringLiteral("The result table %1 has no column %2.").arg(plan.table, QString::fromLatin1(column)));
        plan.columns << QString::fromLatin1(column);
    };
    // The further columns tell apart rows that share year, period, county, district and school.
    // Without them a call for one ROC/P, or for one TYPE of form 66, would also read the rows of
    // the others.
    switch (formNo) {
    case 66:
        add("TYPE");
        break;
    case 32:
    case 33:
        add("ROP");
        break;
    case 31:
    case 36:
        add("ROP");
        add("ROP_DISTRICT");
        break;
    default:
        break;
    }
}

// Gives one value per entry of plan.columns, in the same order. For form 31 that is year, period,
// county, district, school, ROC/P, ROC/P district. The switch mirrors the one in readBackOf, and
// the two must be changed together.
QVariantList RevenueBatchRun::readBackValues(const StepCall& call, const StepPlan& plan) const
{
    QVariantList values{m_context.ReportYear, m_context.ReportPeriod, m_context.CountyID, call.distId};
    if (plan.columns.size() == 4)
        return values;  // a district's rows
    values << call.schoolId;
    // A school step with its own inputs has just the five key columns, so a further value would
    // have no column to go with.
    if (plan.ownInputs)
        return values;
    switch (call.formNo) {
    case 66:
        values << call.feFhType;
        break;
    case 32:
    case 33:
        values << call.rocp;
        break;
    case 31:
    case 36:
        values << call.rocp << call.rocpDist;
        break;
    default:
        break;
    }
    return values;
}

// Empties the step's old rows, then inserts new ones from the source the form names. `readBack`
// must be the values of readBackValues for the same call and plan. Several paths return without
// inserting; the step's rows are then simply gone, so no rows from an earlier calculation pass for
// new input.
void RevenueBatchRun::inputBody(const StepCall& call, const StepPlan& plan, const QVariantList& readBack)
{
    if (!plan.ownInputs)
        return;
    const int year = m_context.ReportYear;
    const int period = m_context.ReportPeriod;
    const int county = m_context.CountyID;
    // Every body first empties the step's rows of the school or district.
    plan.clear->execute(readBack);
    // The order of the "?" in kCharterWhere: year, period, district, county, school. `readBack`
    // has the county before the district, so the two lists are not interchangeable; swapping them
    // would bind the wrong codes without an SQL error.
    const QVariantList charterParams{year, period, call.distId, county, call.schoolId};

    for (const SchoolBody& body : kSchoolBodies) {
        if (body.step != call.formNo)
            continue;
        // A source this database does not hold has no rows to take.
        const QString source = canonical(QString::fromLatin1(body.source));
        // Returning after the clear leaves the step with no rows to read back.
        if (source.isEmpty())
            return;
        // Variant 0 is enough, because a form has a single body in the table and the form number
        // is already part of the statement's key.
        insertInputs(call, plan, 0, charterParams, [&](QVector<Input>& inputs, QString& from, QString& where) {
            inputs = inputsOf(body.shape);
            // The alias must be "b": the filters, the shapes and kCharterWhere all refer to it.
            from = joined(source, "b");
            where = kCharterWhere;
            if (*body.filter)
                where = QString::fromLatin1(body.filter) + QStringLiteral(" AND ") + where;
        });
        return;
    }

    switch (call.formNo) {
    case 51:
    case 34: {
        // The unified worksheets side by side (51) or added (34), as the school has rows in them.
        const QString resident = canonical(QStringLiteral("ADABguR"));
        // Either name may come back empty; the count below then answers 0, and the step goes on
        // with the other worksheet alone.
        const QString nonResident = canonical(QStringLiteral("ADABguNR"));
        // `which` keeps the two counts apart in the statement cache, together with the worksheet
        // name. The five conditions follow the order of kRecordKey, so `readBack` can be bound as
        // it is; that holds because forms 51 and 34 are School steps with exactly those five
        // values.
        const auto count = [&](int which, const QString& worksheet) {
            if (worksheet.isEmpty())
                return 0;
            return firstValue(statement(Use::Count, call.formNo, which, worksheet,
                                        [&] {
                                            return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = ? AND "
                                                                  "PERIOD_ID = ? AND COUNTY_ID = ? AND "
                                                                  "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                                                .arg(tv::quoteIdentifier(worksheet));
                                        }),
                              readBack)
                .toInt();
        };
        const int r = count(0, resident);
        const int n = count(1, nonResident);
        const bool separate = call.formNo == 51;
        // Form 51 has separate target columns for the two worksheets, form 34 a single set. For
        // form 34 both lambdas give the same names, so a school found in only one worksheet still
        // fills the usual columns.
        const auto residentNames = [separate] {
            return separate ? QStringList{QStringLiteral("GKto3R"), QStringLiteral("G4to6R"), QStringLiteral("G7to8R"),
                                          QStringLiteral("G9to12R")}
                            : spanNames({});
        };
        const auto nonResidentNames = [separate] {
            return separate ? QStringList{QStringLiteral("GKto3NR"), QStringLiteral("G4to6NR"),
                                          QStringLiteral("G7to8NR"), QStringLiteral("G9to12NR")}
                            : spanNames({});
        };
        // True when exactly one worksheet has rows, for example r = 2 and n = 0. This case needs
        // its own statement, since the inner join used for both worksheets would give no row at
        // all when one side is empty.
        if ((r > 0) != (n > 0)) {
            const bool residentOnly = r > 0;
            // Variants 1, 2 and 3 stand for resident only, non-resident only and both. Their texts
            // differ in source and columns, so they must not share a number.
            insertInputs(call, plan, residentOnly ? 1 : 2, charterParams,
                         [&](QVector<Input>& inputs, QString& from, QString& where) {
                             inputs = identity() + spans(QStringLiteral("b"), {},
                                                         residentOnly ? residentNames() : nonResidentNames());
                             from = joined(residentOnly ? resident : nonResident, "b");
                             where = kCharterWhere;
                         });
            return;
        }
        // At this point both counts are zero or both are positive, so testing one is enough.
        if (r == 0)
            return;  // in neither worksheet: no input rows
        insertInputs(call, plan, 3, charterParams, [&](QVector<Input>& inputs, QString& from, QString& where) {
            inputs = identity();
            if (separate) {
                inputs += spans(QStringLiteral("b"), {}, residentNames());
                inputs += spans(QStringLiteral("c"), {}, nonResidentNames());
            } else {
                // Both lists are built with the same target names, so entry i of each refers to
                // the same span and the values can be added pairwise.
                const QVector<Input> b = spans(QStringLiteral("b"), {}, residentNames());
                const QVector<Input> c = spans(QStringLiteral("c"), {}, residentNames());
                for (int i = 0; i < b.size(); ++i) {
                    // Each span of both worksheets, a missing addend counting as 0.
                    QString left = b[i].value;
                    QString right = c[i].value;
                    // The kindergarten-3 span already comes from sum() in brackets; the others are
                    // bare columns and get the NULL guard here. The 4-6 span becomes
                    // "((IFNULL(b.GG4to6ADA, 0)) + (IFNULL(c.GG4to6ADA, 0)))", so 10 and NULL add
                    // up to 10.
                    if (!left.startsWith(QLatin1Char('(')))
                        left = sum({left});
                    if (!right.startsWith(QLatin1Char('(')))
                        right = sum({right});
                    inputs << Input{b[i].column, QStringLiteral("(%1 + %2)").arg(left, right)};
                }
            }
            // The period is matched between c and b because kCharterWhere restricts only b;
            // without that, rows of the second worksheet from other periods would join in.
            from = joined(resident, "b") + QStringLiteral(" INNER JOIN ") + tv::quoteIdentifier(nonResident) +
                   QStringLiteral(" AS c ON (A.SCHOOL_ID = c.SCHOOL_ID AND A.FISCAL_YEAR = c.FISCAL_YEAR AND "
                                  "c.PERIOD_ID = b.PERIOD_ID)");
            where = kCharterWhere;
        });
        return;
    }
    case 52: {
        // One input row per worksheet line, "A-1" to "A-44", for each county-program row of the school.
        const QString source = canonical(QStringLiteral("SciCs"));
        if (source.isEmpty())
            return;
        // The worksheet takes the school's row under its own code, the row form 55 shows. A row
        // under a district code the LEA list does not give the school is on no screen: the school
        // is refused by name until it is deleted (form 55 offers it), rather than calculated
        // beside a row nobody can see.
        const QList<int> others = tv::unlistedCountyProgramDistricts(m_connection, year, period, county, call.distId,
                                                                     call.schoolId);
        // This test comes after the step's rows were emptied. The refusal relies on the run
        // rolling the LEA back, which also restores those rows.
        if (!others.isEmpty()) {
            QStringList codes;
            for (int d : others)
                codes << QString::number(d);
            // Read with a one-off query, as the name is needed only for the message of a refused
            // school.
            const QString school = m_connection
                                       .scalar(QStringLiteral("SELECT SCHOOL_NAME FROM qor_leas WHERE FISCAL_YEAR = ? "
                                                              "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                                              "SCHOOL_ID = ?"),
                                               {year, county, call.distId, call.schoolId})
                                       .toString();
            // Chooses singular or plural wording. The codes are joined with "and", so two
            // districts read as "the district codes 101 and 102".
            const bool one = others.size() == 1;
            throw LeaRefusal(
                QStringLiteral("%1 (school %2) has %3 of county program attendance (form 55) for this year and "
                               "period under the district %4, which the LEA list does not give the school. Form 55 "
                               "shows, and its ADA adjustment worksheet takes, only the row under the school's own "
                               "district code %5: no screen shows %6. When the county office opens form 55 of the "
                               "school, the screen offers to delete %6 and keeps the row it shows. Then run the "
                               "batch again.")
                    .arg(school.trimmed())
                    .arg(call.schoolId)
                    .arg(one ? QStringLiteral("a row") : QStringLiteral("rows"))
                    .arg((one ? QStringLiteral("code ") : QStringLiteral("codes ")) + codes.join(QStringLiteral(" and ")))
                    .arg(call.distId)
                    .arg(one ? QStringLiteral("it") : QStringLiteral("them")));
        }
        // Counts on over both loops and serves as line key and statement variant alike. The 22
        // lines with two levels each give 1 to 44; "CommunitySchoolsPupils#2" is the fifth line,
        // so its elementary column is A-9 and its high school column A-10. Reordering kSciCsLines
        // would renumber the keys.
        int key = 0;
        for (const char* line : kSciCsLines) {
            for (const bool high : {false, true}) {
                // The key goes first because its "?" stands in the SELECT list, ahead of the five
                // in the WHERE clause.
                QVariantList params{QStringLiteral("A-%1").arg(++key)};
                params += charterParams;
                // Each line reads different columns, so each needs its own variant. The 44
                // statements are built for the first school that gets here and only bound anew for
                // later ones.
                insertInputs(call, plan, key, params, [&](QVector<Input>& inputs, QString& from, QString& where) {
                    const QString column = sciCsColumn(line, high);
                    inputs = identity();
                    inputs << Input{QStringLiteral("AdaAdjustmentKey"), QStringLiteral("?")}
                           << Input{QStringLiteral("TotalReportedADA"), QStringLiteral("b.") + column}
                           << Input{QStringLiteral("ClassTotalReportedADA"), QStringLiteral("b.Class") + column};
                    from = joined(source, "b");
                    where = kCharterWhere + kOwnRow;
                });
            }
        }
        return;
    }
    case 7: {
        // One input row per district of residence of the district's basic-aid choice attendance.
        const QString source = canonical(QStringLiteral("ATT_SD_BS"));
        if (source.isEmpty())
            return;
        // The same order as charterParams without the school, to match the four "?" of this body's
        // condition.
        insertInputs(call, plan, 0, {year, period, call.distId, county},
                     [&](QVector<Input>& inputs, QString& from, QString& where) {
                         inputs = identity();
                         // Relies on SCHOOL_NAME being the last entry of identity().
                         inputs.removeLast();  // no school name
                         inputs += residence("RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME");
                         // The join goes by district code, which several LEA rows can share; the
                         // LEA_TYPE condition below narrows A to the rows of one type.
                         from = QStringLiteral("qor_leas AS A INNER JOIN %1 AS b ON (A.SCHOOL_DISTRICT_ID = "
                                               "b.SCHOOL_DISTRICT_ID AND A.FISCAL_YEAR = b.FISCAL_YEAR)")
                                    .arg(tv::quoteIdentifier(source));
                         where = QStringLiteral("A.STAT_TYPE = 'OPEN' AND A.LEA_TYPE = 3 AND A.FISCAL_YEAR = ? AND "
                                                "b.PERIOD_ID = ? AND A.SCHOOL_DISTRICT_ID = ? AND A.COUNTY_ID = ?");
                     });
        return;
    }
    case 318: {
        // The districts of residence of the basic aid supplement worksheets: the district's own, or,
        // with a denied charter school, those of the schools whose district or denying LEA it is.
        const QString source = canonical(QStringLiteral("AdaCsBa"));
        if (source.isEmpty())
            return;
        // SCHOOL_ID is fixed at 0 and the district is bound, not taken from A. Schools of other
        // districts that match through DeniedLEA are thus filed under the calling district, where
        // the clear and the read-back look for them. As no school column is taken, DISTINCT merges
        // schools that share a district of residence.
        const auto inputs = [] {
            QVector<Input> out{{QStringLiteral("FISCAL_YEAR"), QStringLiteral("A.FISCAL_YEAR")},
                               {QStringLiteral("PERIOD_ID"), QStringLiteral("b.PERIOD_ID")},
                               {QStringLiteral("COUNTY_ID"), QStringLiteral("A.COUNTY_ID")},
                               {QStringLiteral("SCHOOL_ID"), QStringLiteral("0")},
                               {QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("?")}};
            return out + residence("RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME");
        };
        // Equal codes mean the supplement is for the district itself; any other denial code
        // selects the wider match over schools.
        if (call.distId == call.denialCode) {
            // The district is bound twice: first for the "?" in the SELECT list, then for the
            // condition on A.
            insertInputs(call, plan, 0, {call.distId, year, period, call.distId, county},
                         [&](QVector<Input>& in, QString& from, QString& where) {
                             in = inputs();
                             from = QStringLiteral("qor_leas AS A INNER JOIN %1 AS b ON (A.SCHOOL_DISTRICT_ID = "
                                                   "b.SCHOOL_DISTRICT_ID AND A.FISCAL_YEAR = b.FISCAL_YEAR)")
                                        .arg(tv::quoteIdentifier(source));
                             where = QStringLiteral("A.STAT_TYPE = 'OPEN' AND A.LEA_TYPE = 3 AND A.FISCAL_YEAR = ? AND "
                                                    "b.PERIOD_ID = ? AND A.SCHOOL_DISTRICT_ID = ? AND A.COUNTY_ID = ?");
                         });
        } else {
            // Three times the district: the SELECT list, the school's own district, and DeniedLEA.
            // The separate variant is needed because join and condition differ from the district's
            // own case.
            insertInputs(call, plan, 1, {call.distId, year, period, call.distId, call.distId, county},
                         [&](QVector<Input>& in, QString& from, QString& where) {
                             in = inputs();
                             from = QStringLiteral("qor_leas AS A INNER JOIN %1 AS b ON ((A.SCHOOL_DISTRICT_ID = "
                                                   "b.SCHOOL_DISTRICT_ID OR A.DeniedLEA = b.SCHOOL_DISTRICT_ID) AND "
                                                   "A.FISCAL_YEAR = b.FISCAL_YEAR)")
                                        .arg(tv::quoteIdentifier(source));
                             where = QStringLiteral("A.STAT_TYPE = 'OPEN' AND A.LEA_TYPE = 4 AND A.FISCAL_YEAR = ? AND "
                                                    "b.PERIOD_ID = ? AND (A.SCHOOL_DISTRICT_ID = ? OR A.DeniedLEA = ?) "
                                                    "AND A.COUNTY_ID = ?");
                         });
        }
        return;
    }
    // A form that readBackKind gives its own inputs needs a case above or an entry in
    // kSchoolBodies; arriving here, its rows have been emptied and nothing replaces them.
    default:
        return;
    }
}

// Gathers column and value pairs for the form first, then writes them into each row of `rows`. For
// the forms handled here the loop leaves the recordset past its last row, so a caller must move it
// before reading; for other forms it is not touched.
void RevenueBatchRun::completeColumns(const StepCall& call, tv::Recordset& rows)
{
    const int year = m_context.ReportYear;
    const int period = m_context.ReportPeriod;
    const int county = m_context.CountyID;
    QList<QPair<QString, QVariant>> values;
    switch (call.formNo) {
    case 33: {
        values << qMakePair(QStringLiteral("ROPNAME"), QVariant(call.rocpName));
        // The district's ROC/P ADA: from the county office attendance for a ROC/P of type 1, else
        // (any other type, or no ROC/P row) from the district attendance. Missing addends count 0.
        const bool countyOffice =
            firstValue(statement(Use::Lookup, call.formNo, 0, {},
                                 [] {
                                     return QStringLiteral("SELECT ROCP_TYPE FROM qor_leas WHERE SCHOOL_DISTRICT_ID = ? "
                                                           "AND LEA_TYPE = 6 AND FISCAL_YEAR = ?");
                                 }),
                       {call.rocp, year})
                .toInt() == 1;
        // Source and column names change together with the ROC/P type, and the variant passed to
        // the statement below follows the same flag.
        const QString source = canonical(countyOffice ? QStringLiteral("AttCoe") : QStringLiteral("ATT_SD"));
        // IFNULL is applied per column because TOTAL skips a row whose expression is NULL: a row
        // with 12.5 and NULL would otherwise add nothing instead of 12.5.
        const QString addends = countyOffice ? QStringLiteral("IFNULL(ROCPElementary, 0) + IFNULL(ROCPHigh, 0)")
                                             : QStringLiteral("IFNULL(ELEM_REG_OCCU_ADA, 0) + "
                                                              "IFNULL(HIGH_REG_OCCU_ADA, 0)");
        // Stays 0 when the source table is not there. TOTAL, unlike SUM, answers 0.0 and not NULL
        // when no row matches, so both cases write the same value.
        double ada = 0;
        if (!source.isEmpty())
            ada = firstValue(statement(Use::Total, call.formNo, countyOffice ? 1 : 0, source,
                                       [&] {
                                           return QStringLiteral("SELECT TOTAL(%1) FROM %2 WHERE SCHOOL_DISTRICT_ID = ? "
                                                                 "AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND PERIOD_ID = ?")
                                               .arg(addends, tv::quoteIdentifier(source));
                                       }),
                             {call.distId, year, county, period})
                      .toDouble();
        values << qMakePair(QStringLiteral("EstAnnADA"), QVariant(ada));
        // The small schools' ROC/P totals of the district and ROC/P.
        const QString small = canonical(QStringLiteral("RocpAllSmallSchl"));
        // Paired by position with `targets`: the total of sums[i] is written to targets[i]. An
        // entry added to one list needs its counterpart in the other.
        const QStringList sums{QStringLiteral("ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool"),
                               QStringLiteral("ProratedSmallROPServiceAllocation"),
                               QStringLiteral("EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool")};
        const QStringList targets{QStringLiteral("CYROCPADASS"), QStringLiteral("TotAnnROCPADA"),
                                  QStringLiteral("TotSmallHighSchlAll")};
        // Empty when the table is absent, so the loop needs no test of its own for that and each
        // total stays 0.
        const QSet<QString> smallColumns = small.isEmpty() ? QSet<QString>() : columnsOf(small);
        // The variants 2 to 4 follow on from 0 and 1, which the attendance total above uses for
        // the same form and purpose.
        for (int i = 0; i < sums.size(); ++i) {
            double total = 0;
            // A table or column this database does not hold has nothing to add.
            if (smallColumns.contains(sums[i].toUpper()))
                total = firstValue(statement(Use::Total, call.formNo, 2 + i, small,
                                             [&] {
                                                 return QStringLiteral("SELECT TOTAL(%1) FROM %2 WHERE FISCAL_YEAR = ? "
                                                                       "AND SCHOOL_DISTRICT_ID = ? AND ROP = ? AND "
                                                                       "COUNTY_ID = ? AND PERIOD_ID = ?")
                                                     .arg(tv::quoteIdentifier(sums[i]), tv::quoteIdentifier(small));
                                             }),
                                   {year, call.distId, call.rocp, county, period})
                            .toDouble();
            // Added even when the total is 0, so the target column is overwritten and cannot keep
            // an earlier figure.
            values << qMakePair(targets[i], QVariant(total));
        }
        break;
    }
    case 32:
        values << qMakePair(QStringLiteral("ROPNAME"), QVariant(call.rocpName));
        break;
    case 31:
        values << qMakePair(QStringLiteral("ROPNAME"), QVariant(call.rocpName))
               << qMakePair(QStringLiteral("ROPDISTNAME"), QVariant(call.rocpDistName));
        break;
    case 36:
        // The school's name is offered under two column names; the hasField test below decides
        // which of them the result table takes.
        values << qMakePair(QStringLiteral("ROPNAME"), QVariant(call.rocpName))
               << qMakePair(QStringLiteral("ROPDISTNAME"), QVariant(call.rocpDistName))
               << qMakePair(QStringLiteral("ROPSCHOOL"), QVariant(call.rocpSchoolName))
               << qMakePair(QStringLiteral("HIGHSCHOOL"), QVariant(call.rocpSchoolName));
        break;
    case 64:
    case 66: {
        // The necessary small school's name (a non-charter school of the county).
        const QVariant name = firstValue(
            statement(Use::Lookup, call.formNo, 0, {},
                      [] {
                          return QStringLiteral("SELECT SCHOOL_NAME FROM qor_leas WHERE LEA_TYPE = 4 AND STAT_TYPE = "
                                                "'OPEN' AND CHARTER_ID = 'N' AND SCHOOL_ID = ? AND FISCAL_YEAR = ? AND "
                                                "COUNTY_ID = ?");
                      }),
            {call.schoolId, year, county});
        // Without a matching school nothing is added, and the rows keep whatever SCHOOL_NAME they
        // have.
        if (name.isValid())
            values << qMakePair(QStringLiteral("SCHOOL_NAME"), name);
        break;
    }
    // Returning here, not breaking, spares the other forms the pass over the rows.
    default:
        return;
    }
    // Every row of the step is completed, not only the first.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // A column the recordset lacks is passed over silently, unlike in insertInputs, where a
        // missing column is an error.
        for (const auto& [column, value] : values)
            if (rows.hasField(column))
                rows.setValue(column, value);
        // Called once per row, after all its values are set and before the cursor moves on.
        rows.update();
    }
}

} // namespace revenue
