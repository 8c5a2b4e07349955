// The sample calculation and edit-check component. It stands in for the state's own components:
// it adds up the lines a form defines as sums and checks signs, nothing more.

#include "FormRules.h"

#include "platform/ComponentInterface.h"
#include "platform/Connection.h"

#include <QStringList>

namespace sample {

namespace {

// Findings::add copies these by position into the first five finding columns, so their order must
// match emptyFindings. sumBatchRow also uses the list to keep keys out of its sums.
const QStringList kKeyColumns{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                              QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

double number(const tv::Recordset& rs, const QString& column)
{
    // A null and a value that does not convert both count as 0, so a blank line adds nothing to a
    // sum and reads the same as an entered zero.
    const QVariant v = rs.value(column);
    return isNull(v) ? 0.0 : v.toDouble();
}

bool has(const tv::Recordset& rs, const QString& column)
{
    return !column.isEmpty() && rs.hasField(column);
}

// Runs `perRow` on every row and puts the recordset back on the row it stood on.
template <typename F>
void forEachRow(tv::Recordset& rs, F perRow)
{
    const int position = rs.absolutePosition();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        perRow();
    // Only a position from 1 to the row count is restored. With any other, as on an empty
    // recordset, the cursor stays at the end where the loop left it.
    if (position > 0 && position <= rs.recordCount())
        rs.setAbsolutePosition(position);
}

tv::FieldInfo field(const char* name, tv::FieldType type, const char* declared, int size = 0)
{
    tv::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.declaredType = QString::fromLatin1(declared);
    f.size = size;
    return f;
}

// An empty recordset with the 19 columns of a finding. Findings::add appends its values by
// position, so a column added, dropped or moved here needs the same change there.
tv::Recordset emptyFindings()
{
    using T = tv::FieldType;
    return tv::Recordset({field("FiscalYear", T::Integer, "INTEGER"), field("PeriodID", T::Integer, "INTEGER"),
                          field("CountyID", T::Integer, "INTEGER"), field("SchoolDistrictID", T::Integer, "INTEGER"),
                          field("School_ID", T::Integer, "INTEGER"), field("Table_Name", T::Text, "TEXT(30)", 30),
                          field("FieldName", T::Text, "TEXT(64)", 64), field("Where_Clause", T::Text, "TEXT(255)", 255),
                          field("Error_Check", T::Text, "TEXT(70)", 70), field("Form_No", T::Integer, "INTEGER"),
                          field("Line_Name", T::Text, "TEXT(10)", 10), field("Error_Msg", T::Memo, "MEMO"),
                          field("Where_Clause_Description", T::Text, "TEXT(255)", 255),
                          field("Error_Type", T::Text, "TEXT(20)", 20), field("Res_County_ID", T::Integer, "INTEGER"),
                          field("Res_School_District_ID", T::Integer, "INTEGER"),
                          field("Line_Name2", T::Text, "TEXT(10)", 10), field("Column_No", T::Integer, "INTEGER"),
                          field("CAPTION", T::Text, "TEXT(255)", 255)});
}

// "B-6" sorts as "B06", so the report lists lines in form order.
QString sortableLine(const QString& line)
{
    const QString letter = line.section(QLatin1Char('-'), 0, 0);
    // The number is padded to two digits because text order would put B-12 before B-6; as B06 and
    // B12 they sort by number. A name without a hyphen gives number 0, so it ends in 00.
    const int number = line.section(QLatin1Char('-'), 1).toInt();
    return letter + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString text(const tv::Recordset& row, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return row.hasField(name) && !isNull(row.value(name)) ? row.value(name).toString().trimmed() : QString();
}

// The row a finding is about, named as a reader knows it (never as a query): the kind of row
// for the block grant form, the placement for the forms with one row per placement (never the
// student), the LEA otherwise. The edit-check report prints it under the message for those forms.
QString rowName(const FormRules& rules, const tv::Recordset& row)
{
    switch (rules.formNo) {
    case 45:
        // The kinds as the screen's new-record choice names them.
        switch (text(row, "TYPE").toInt()) {
        case 1: return QStringLiteral("Elementary and High School - NPS/LCI ADA - Resident");
        case 11: return QStringLiteral("Elementary and High School - NPS/LCI ADA - Non Resident");
        case 2: return QStringLiteral("Supplemental Instructional Hours and Days of Operation");
        default: return QStringLiteral("Row of type %1").arg(text(row, "TYPE"));
        }
    case 100:
        // The claim by its nonpublic school: a finding never names the student.
        return QStringLiteral("Placement at ") + text(row, "Name");
    case 101: {
        QString name = text(row, "Name");
        if (!text(row, "LCIName").isEmpty())
            name += QStringLiteral(" / ") + text(row, "LCIName");
        return name;
    }
    case 400:
        return text(row, "SNFName");
    default: {
        QString name = QStringLiteral("County %1, District %2").arg(text(row, "COUNTY_ID"), text(row, "SCHOOL_DISTRICT_ID"));
        // A school of 0, blank or not a number is left out: county 7, district 12, school 0 reads
        // "County 7, District 12"; school 345 adds ", School 345".
        if (text(row, "SCHOOL_ID").toLongLong() != 0)
            name += QStringLiteral(", School ") + text(row, "SCHOOL_ID");
        return name;
    }
    }
}

// Turns one failed check on the current row into one row of the findings recordset. It keeps
// references to the rules and the output, so both must outlive it, as they do inside
// ValidateRecords.
class Findings {
public:
    Findings(const FormRules& rules, tv::Recordset& out) : m_rules(rules), m_out(out) {}

    void add(const tv::Recordset& row, const Line& line, int column, const QString& check, const QString& type,
             const QString& message)
    {
        QVector<QVariant> keys;
        for (const QString& k : kKeyColumns)
            keys.append(row.hasField(k) ? row.value(k) : QVariant());
        const QString side = column == 1 ? QStringLiteral("Elementary") : QStringLiteral("High School");
        // The values follow the column order of emptyFindings. rowName lands in Where_Clause, the
        // two empty values leave the Res_ columns null, and the column number 1 or 2 chooses both
        // the field name and the side named in the description.
        m_out.appendStoredRow({keys[0], keys[1], keys[2], keys[3], keys[4], m_rules.table,
                               column == 1 ? line.elementary : line.high, rowName(m_rules, row), check,
                               m_rules.formNo, line.name, message,
                               QStringLiteral("Line %1, %2").arg(line.name, side), type, QVariant(), QVariant(),
                               sortableLine(line.name), column, line.caption});
    }

private:
    const FormRules& m_rules;
    tv::Recordset& m_out;
};

// Stand-in for the revenue-limit batch steps (not the state's formulas): on every row, each
// total column (named TOTAL or ending in _TOT) becomes the sum of the row's other numeric
// columns, keys and CERT_KEY left out. Other columns are left as they are.
bool isTotalColumn(const QString& name)
{
    const QString upper = name.toUpper();
    return upper == QLatin1String("TOTAL") || upper.endsWith(QLatin1String("_TOT"));
}

// Fills all total columns of the current row with one and the same sum. With two numeric columns
// of 2 and 3 beside X_TOT and TOTAL, both totals become 5, whatever they held before.
void sumBatchRow(tv::Recordset& records)
{
    double sum = 0.0;
    QStringList totals;
    for (int i = 0; i < records.fieldCount(); ++i) {
        const tv::FieldInfo& f = records.field(i);
        if (isTotalColumn(f.name)) {
            totals << f.name;
            // Totals are only noted here and written after the loop, so an old total never enters
            // the sum and running the step again gives the same result.
            continue;
        }
        if (kKeyColumns.contains(f.name, Qt::CaseInsensitive) || f.name.compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) == 0)
            continue;
        if (f.type == tv::FieldType::Integer || f.type == tv::FieldType::Double || f.type == tv::FieldType::Currency)
            sum += number(records, f.name);
    }
    for (const QString& total : totals)
        records.setValue(total, sum);
}

// Stand-in for the infant entitlement (not the state's formula): the member district's
// allocation row of the same keys gives the P-1 and P-2 units, its LEA row (the row's year first)
// the county and name; the averages are (P-1 + P-2) / 2 per setting with their totals, and the C
// lines that the report's captions define as sums are filled from the C lines they add up.
bool infantEntitlement(tv::Recordset& row, tv::Connection* connection)
{
    if (!connection)
        return false;
    // The order matches the placeholders of the allocation query, and the LEA query picks its
    // values by index: 5 and 6 for the member district and school, 0 for the year.
    const QVariantList key{row.value(QStringLiteral("FISCAL_YEAR")), row.value(QStringLiteral("PERIOD_ID")),
                           row.value(QStringLiteral("COUNTY_ID")), row.value(QStringLiteral("SCHOOL_DISTRICT_ID")),
                           row.value(QStringLiteral("SCHOOL_ID")), row.value(QStringLiteral("SelpaAuDist")),
                           row.value(QStringLiteral("SelpaAuDistSchoolID"))};
    const tv::Recordset allocation = connection->query(
        QStringLiteral("SELECT * FROM InfantFundingAllocation WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                       "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND SelpaAUDist = ? AND SelpaAUDistSchoolId = ?"),
        key);
    // The comparison with the row's year sorts first, then the newest year, so a district without
    // a row for that year still gets its name from another one.
    const tv::Recordset lea = connection->query(
        QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                       "ORDER BY (FISCAL_YEAR = ?) DESC, FISCAL_YEAR DESC, LEA_TYPE LIMIT 1"),
        {key.at(5), key.at(6), key.at(0)});
    if (!lea.eof()) {
        row.setValue(QStringLiteral("Actual_County"), lea.value(0));
        row.setValue(QStringLiteral("SchoolDistrictName"), lea.value(1));
    }
    static const char* const settings[] = {"SDC1Se", "SDC2Se", "SDC1NSe", "SDC2Nse", "ResSplt", "DIS"};
    double totalAllocated = 0.0, totalOperated = 0.0;
    for (const char* setting : settings) {
        for (const char* op : {"", "Op"}) {
            // Builds the part of the name shared by the P1, P2 and P1P2 columns: setting DIS gives
            // AllocDIS and AllocDISOp, hence P1AllocDIS, P2AllocDIS and P1P2AllocDIS.
            const QString column = QStringLiteral("Alloc") + QLatin1String(setting) + QLatin1String(op);
            double average = 0.0;
            for (const char* period : {"P1", "P2"}) {
                const QString name = QLatin1String(period) + column;
                // When no allocation row is found, the units already in the row are used, so the
                // averages still follow from them.
                const QVariant v = allocation.eof() ? row.value(name) : allocation.value(name);
                row.setValue(name, v);
                // Each period gives half its value and a null gives 0: P-1 of 10 and P-2 of 14
                // average 12, while 10 and a null give 5.
                average += isNull(v) ? 0.0 : v.toDouble() / 2.0;
            }
            row.setValue(QStringLiteral("P1P2") + column, average);
            (*op ? totalOperated : totalAllocated) += average;
        }
    }
    row.setValue(QStringLiteral("P1P2TotalAlloc"), totalAllocated);
    row.setValue(QStringLiteral("P1P2TotalOp"), totalOperated);
    // Each call reads the row afresh, so the sums below must run in this order: C5 needs the new
    // C3, and C17 needs C5, C10, C13 and C16. With C1 = 1, C2 = 2 and C4 = 4, C3 becomes 3 and C5
    // becomes 7.
    const auto c = [&](int n) { return number(row, QStringLiteral("C%1").arg(n)); };
    const auto set = [&](int n, double v) { row.setValue(QStringLiteral("C%1").arg(n), v); };
    set(3, c(1) + c(2));
    set(5, c(3) + c(4));
    set(8, c(6) + c(7));
    set(10, c(8) + c(9));
    set(13, c(11) + c(12));
    set(16, c(14) + c(15));
    set(17, c(5) + c(10) + c(13) + c(16));
    return true;
}

// Picks the calculation by name: the infant entitlement, the batch steps, AB602, then the sums of
// a form. The first match ends the call, so a form rule under an earlier name would not be
// reached.
class SampleCalculate : public tv::clsCalculate {
public:
    void SetConnectionString(const QString& connectionString) override { m_connectionString = connectionString; }
    void SetConnection(tv::Connection* connection) override { m_connection = connection; }

    bool Calculate(QString& calculationName, tv::Recordset& records, tv::ComponentExtras*) override
    {
        if (calculationName.compare(QLatin1String("INFANTFUNDINGBP"), Qt::CaseInsensitive) == 0) {
            bool done = true;
            // infantEntitlement stands before done in the condition so that it runs on every row,
            // even after one has failed; with the two swapped, the first failure would skip the
            // rest.
            forEachRow(records, [&] { done = infantEntitlement(records, m_connection) && done; });
            return done;
        }
        if (isBatchStep(calculationName)) {
            forEachRow(records, [&] {
                sumBatchRow(records);
                records.update();
            });
            return true;
        }
        if (calculationName.compare(QLatin1String("AB602"), Qt::CaseInsensitive) == 0) {
            // A placeholder, not the state's formula: one result column from the total ADA and
            // the base proration factor.
            forEachRow(records, [&] {
                // A null in either factor makes A2 zero. For example, A1 = 200 and A27 = 0.95 give
                // 190.
                records.setValue(QStringLiteral("A2"), number(records, QStringLiteral("A1")) * number(records, QStringLiteral("A27")));
                records.update();
            });
            return true;
        }
        const FormRules* rules = rulesFor(calculationName);
        if (!rules)
            return false;
        forEachRow(records, [&] {
            // Each total is written before the next sum is read, so a total that feeds another one
            // must come earlier in the rules' list.
            for (const Sum& sum : rules->sums) {
                const Line* total = rules->line(sum.total);
                const QVector<const Line*> parts = rules->parts(sum);
                for (int column = 1; column <= 2; ++column) {
                    const QString target = column == 1 ? total->elementary : total->high;
                    if (!has(records, target))
                        continue;
                    double value = 0.0;
                    for (const Line* part : parts) {
                        const QString source = column == 1 ? part->elementary : part->high;
                        if (has(records, source))
                            value += number(records, source);
                    }
                    // The sum replaces whatever the total held, also with 0 when none of its parts
                    // is present or filled.
                    records.setValue(target, value);
                }
            }
        });
        return true;
    }

private:
    QString m_connectionString;
    // Borrowed, not deleted here; it must stay usable while Calculate runs. Only the infant
    // entitlement uses it.
    tv::Connection* m_connection = nullptr;
};

class SampleValidate : public tv::clsValidate {
public:
    void SetConnectionString(const QString& connectionString) override { m_connectionString = connectionString; }

    tv::Recordset ValidateRecords(QString& formName, tv::Recordset& records, tv::ComponentExtras* extras) override
    {
        // Built before the form is looked up, so an unknown form name returns no findings but
        // still all the columns.
        tv::Recordset out = emptyFindings();
        const FormRules* rules = rulesFor(formName);
        if (!rules)
            return out;
        Findings findings(*rules, out);
        // The small high school ROC/P forms are told who enters them: a school district enters
        // rows of its own district only; a county office ("County") any district's.
        const bool smallHighSchools = formName.compare(QLatin1String("RocpSchool"), Qt::CaseInsensitive) == 0 ||
                                      formName.compare(QLatin1String("RocpLocalSchool"), Qt::CaseInsensitive) == 0;
        // Without extras the group is empty, and an empty group counts as unknown, so each row of
        // these forms then gets the USER_GROUP finding.
        const QString userGroup = extras ? extras->value(QStringLiteral("UserGroup")).toString() : QString();
        forEachRow(records, [&] {
            // A finding needs a line to hang on, and these two concern the whole row, so they are
            // put on the form's first line; a form without lines skips them. Group names are
            // compared with case.
            if (smallHighSchools && !rules->lines.isEmpty()) {
                const Line& first = rules->lines.first();
                if (userGroup != QLatin1String("School District") && userGroup != QLatin1String("County"))
                    findings.add(records, first, 1, QStringLiteral("USER_GROUP"), QStringLiteral("E"),
                                 QStringLiteral("The user group of the entering LEA is not known."));
                else if (userGroup == QLatin1String("School District") &&
                         number(records, QStringLiteral("ROP_DISTRICT")) !=
                             number(records, QStringLiteral("SCHOOL_DISTRICT_ID")))
                    findings.add(records, first, 1, QStringLiteral("OWN_DISTRICT"), QStringLiteral("E"),
                                 QStringLiteral("A school district enters its own small high schools only."));
            }
            for (const Line& line : rules->lines) {
                for (int column = 1; column <= 2; ++column) {
                    const QString source = column == 1 ? line.elementary : line.high;
                    if (has(records, source) && number(records, source) < 0)
                        findings.add(records, line, column, QStringLiteral("NEGATIVE_VALUE"), QStringLiteral("E"),
                                     QStringLiteral("Line %1 may not be negative.").arg(line.name));
                }
            }
            for (const Sum& sum : rules->sums) {
                const Line* total = rules->line(sum.total);
                const QVector<const Line*> parts = rules->parts(sum);
                for (int column = 1; column <= 2; ++column) {
                    const QString target = column == 1 ? total->elementary : total->high;
                    // Only a zero or null total goes on to the check; a total of 4 over parts of 5
                    // raises nothing here. Parts are tested one by one, not summed, so 5 and -5
                    // count as holding values.
                    if (!has(records, target) || number(records, target) != 0.0)
                        continue;
                    bool partsHoldValues = false;
                    for (const Line* part : parts) {
                        const QString source = column == 1 ? part->elementary : part->high;
                        if (has(records, source) && number(records, source) != 0.0)
                            partsHoldValues = true;
                    }
                    if (partsHoldValues)
                        findings.add(records, *total, column, QStringLiteral("ZERO_TOTAL"), QStringLiteral("W"),
                                     QStringLiteral("Line %1 is zero although lines %2 through %3 hold values.")
                                         .arg(sum.total, sum.first, sum.last));
                }
            }
        });
        return out;
    }

private:
    QString m_connectionString;
};

} // namespace

} // namespace sample

TV_COMPONENT_EXPORT int tv_component_api_version()
{
    return tv::kComponentApiVersion;
}

// The class name must match exactly, case included; any other gives null. Nothing here keeps the
// new object, so it belongs to the caller.
TV_COMPONENT_EXPORT tv::ComponentObject* tv_create_component(const char* className)
{
    const QString name = QString::fromLatin1(className);
    if (name == QLatin1String("clsCalculate"))
        return new sample::SampleCalculate;
    if (name == QLatin1String("clsValidate"))
        return new sample::SampleValidate;
    return nullptr;
}
