// The sample calculation and edit-check component. It stands in for the state's own components:
// it adds up the lines a form defines as sums and checks signs, nothing more.

#include "FormRules.h"

#include "platform/ComponentInterface.h"

#include <QStringList>

namespace sample {

namespace {

const QStringList kKeyColumns{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                              QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

double number(const tv::Recordset& rs, const QString& column)
{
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
    const int number = line.section(QLatin1Char('-'), 1).toInt();
    return letter + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

class Findings {
public:
    Findings(const FormRules& rules, tv::Recordset& out) : m_rules(rules), m_out(out) {}

    void add(const tv::Recordset& row, const Line& line, int column, const QString& check, const QString& type,
             const QString& message)
    {
        QStringList where;
        QVector<QVariant> keys;
        for (const QString& k : kKeyColumns) {
            const QVariant v = row.hasField(k) ? row.value(k) : QVariant();
            keys.append(v);
            where << QStringLiteral("%1 = %2").arg(k, isNull(v) ? QStringLiteral("Null") : v.toString());
        }
        const QString side = column == 1 ? QStringLiteral("Elementary") : QStringLiteral("High School");
        m_out.appendStoredRow({keys[0], keys[1], keys[2], keys[3], keys[4], m_rules.table,
                               column == 1 ? line.elementary : line.high, where.join(QStringLiteral(" AND ")), check,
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

void sumBatchRow(tv::Recordset& records)
{
    double sum = 0.0;
    QStringList totals;
    for (int i = 0; i < records.fieldCount(); ++i) {
        const tv::FieldInfo& f = records.field(i);
        if (isTotalColumn(f.name)) {
            totals << f.name;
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

class SampleCalculate : public tv::clsCalculate {
public:
    void SetConnectionString(const QString& connectionString) override { m_connectionString = connectionString; }

    bool Calculate(QString& calculationName, tv::Recordset& records, tv::ComponentExtras*) override
    {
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
                records.setValue(QStringLiteral("A2"), number(records, QStringLiteral("A1")) * number(records, QStringLiteral("A27")));
                records.update();
            });
            return true;
        }
        const FormRules* rules = rulesFor(calculationName);
        if (!rules)
            return false;
        forEachRow(records, [&] {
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
                    records.setValue(target, value);
                }
            }
        });
        return true;
    }

private:
    QString m_connectionString;
};

class SampleValidate : public tv::clsValidate {
public:
    void SetConnectionString(const QString& connectionString) override { m_connectionString = connectionString; }

    tv::Recordset ValidateRecords(QString& formName, tv::Recordset& records, tv::ComponentExtras*) override
    {
        tv::Recordset out = emptyFindings();
        const FormRules* rules = rulesFor(formName);
        if (!rules)
            return out;
        Findings findings(*rules, out);
        forEachRow(records, [&] {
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

TV_COMPONENT_EXPORT tv::ComponentObject* tv_create_component(const char* className)
{
    const QString name = QString::fromLatin1(className);
    if (name == QLatin1String("clsCalculate"))
        return new sample::SampleCalculate;
    if (name == QLatin1String("clsValidate"))
        return new sample::SampleValidate;
    return nullptr;
}
