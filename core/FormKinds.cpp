#include "core/FormKinds.h"

#include "platform/Connection.h"

#include <functional>
#include <iterator>
#include <optional>

namespace tv {

const QList<int>& countyOfficeDistrictForms()
{
    static const QList<int> kForms{27, 28, 93, 94, 95, 96, 212};
    return kForms;
}

const QList<int>& formsKeptAtOffice()
{
    static const QList<int> kForms{80, 94, 96};
    return kForms;
}

bool formOfLeaKind(int formNo, int programType, int leaType)
{
    if (programType == leaType)
        return true;
    return programType == 3 && leaType == 2 && countyOfficeDistrictForms().contains(formNo);
}

QString formNumberList(const QList<int>& forms)
{
    QStringList texts;
    for (int n : forms)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

QString leaReachesFormSql(const QString& form, const QString& lea)
{
    return QStringLiteral("(%1.PROGRAM_TYPE = %2.LEA_TYPE OR (%1.PROGRAM_TYPE = 3 AND %2.LEA_TYPE = 2 AND %1.FORM_NO IN "
                          "(%3)) OR (%1.SELPA = 'Y' AND %2.SELPA_DISTRICTREGION IS NOT NULL))")
        .arg(form, lea, formNumberList(countyOfficeDistrictForms()));
}

bool isCountyOfficeCode(qlonglong districtId)
{
    return QString::number(districtId).startsWith(QLatin1String("10"));
}

namespace {

// The kinds of LEA list of each logon group, with the categories each kind's lists show.
struct ListedKinds {
    int logonUserGroup;
    QList<int> kinds;
};
const ListedKinds kListedKinds[] = {
    {2, {2, 3, 4, 5, 7}},
    {3, {3, 4, 5}},
    {4, {4}},
    {5, {5}},
    {7, {7}},
};
struct KindCategories {
    int leaKind;
    QStringList categories;
};
const KindCategories kKindCategories[] = {
    {2, {"A", "R"}}, {3, {"A", "R"}}, {4, {"CA"}}, {5, {"S"}}, {7, {"T"}},
};

// Which catalogue column a reader reads for a kind of LEA: the first rule that holds decides. A
// rule that names no reader holds for every reader.
struct ColumnRule {
    std::optional<FormReader> reader;
    std::function<bool(int kind, int logon, qlonglong district)> when;
    const char* column;
    const char* caption;  // of the LEA list
};
const ColumnRule kColumnRules[] = {
    {{}, [](int kind, int logon, qlonglong) { return logon == 2 && kind == 4; }, "COE", "Charter School(s)"},
    {{}, [](int kind, int, qlonglong) { return kind == 2; }, "COE", "County Offices of Education"},
    {{}, [](int kind, int, qlonglong) { return kind == 7; }, "COE", "County Auditor"},
    {{}, [](int kind, int, qlonglong) { return kind == 3; }, "SCHD", "District(s)"},
    // A district's export screen offers its charter schools the forms of the county office's
    // column, wider than the charter column its grid lists.
    {FormReader::ExportTree, [](int kind, int logon, qlonglong) { return kind == 4 && logon != 4; }, "COE",
     "Charter School(s)"},
    {{}, [](int kind, int, qlonglong district) { return kind == 4 && isCountyOfficeCode(district); }, "COE",
     "Charter School(s)"},
    {{}, [](int kind, int, qlonglong) { return kind == 4; }, "CHARTER", "Charter School(s)"},
    {{}, [](int kind, int, qlonglong) { return kind == 5; }, "SELPA", "SELPA LEA(s)"},
    {{}, [](int, int, qlonglong) { return true; }, "SCHD", "School District(s)"},
};

const ColumnRule& columnRule(std::optional<FormReader> reader, int kind, int logon, qlonglong district)
{
    for (const ColumnRule& r : kColumnRules)
        if ((!r.reader || r.reader == reader) && r.when(kind, logon, district))
            return r;
    return kColumnRules[std::size(kColumnRules) - 1];
}

// Forms a reader leaves out, by the logon group (0: any) and the P-2 corrections item (none: either).
struct LeftOut {
    FormReader reader;
    int logonUserGroup;
    std::optional<bool> correctionP2;
    QList<int> forms;
};
const LeftOut kLeftOut[] = {
    {FormReader::Grid, 7, false, {89, 30}},
    {FormReader::Grid, 7, true, {89}},
    // The county office's export carries the county's special education tax and miscellaneous funds.
    {FormReader::ExportTree, 7, {}, {89, 30}},
};

} // namespace

Applicability applicabilityFor(int userGroup, int logonUserGroup, qlonglong districtId)
{
    const ColumnRule& r = columnRule(FormReader::Grid, userGroup, logonUserGroup, districtId);
    return {QLatin1String(r.column), QLatin1String(r.caption)};
}

QList<int> kindsListedBy(int logonUserGroup)
{
    for (const ListedKinds& k : kListedKinds)
        if (k.logonUserGroup == logonUserGroup)
            return k.kinds;
    return {};
}

QStringList categoriesOf(int leaKind)
{
    for (const KindCategories& k : kKindCategories)
        if (k.leaKind == leaKind)
            return k.categories;
    return {};
}

QString applicabilityColumn(const FormReach& reach)
{
    return QLatin1String(columnRule(reach.reader, reach.leaKind, reach.logonUserGroup, reach.districtId).column);
}

QList<int> formsLeftOut(const FormReach& reach)
{
    QList<int> forms;
    if (reach.reader == FormReader::ExportTree)
        forms << formsKeptAtOffice();
    for (const LeftOut& l : kLeftOut)
        if (l.reader == reach.reader && (l.logonUserGroup == 0 || l.logonUserGroup == reach.logonUserGroup)
            && (!l.correctionP2 || *l.correctionP2 == reach.correctionP2))
            for (int form : l.forms)
                if (!forms.contains(form))
                    forms << form;
    return forms;
}

QString formsReachedSql(const FormReach& reach, const QString& category, const QString& alias, QVariantList& params)
{
    const QString a = alias + QLatin1Char('.');
    QString sql = QStringLiteral("instr(upper(%1REPORTING_PERIOD), upper(?)) > 0 AND %1").arg(a)
                  + quoteIdentifier(applicabilityColumn(reach)) + QStringLiteral(" = 'Y'");
    params << reach.periodText;
    // Of the district forms a county office reaches those it enters for itself: its export carries them.
    if (reach.leaKind == 2)
        sql += QStringLiteral(" AND (%1PROGRAM_TYPE IS NOT 3 OR %1FORM_NO IN (%2))")
                   .arg(a, formNumberList(countyOfficeDistrictForms()));
    const QList<int> out = formsLeftOut(reach);
    if (!out.isEmpty())
        sql += QStringLiteral(" AND %1FORM_NO NOT IN (%2)").arg(a, formNumberList(out));
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND %1CATEGORY = ?").arg(a);
        params << category;
    }
    return sql;
}

QList<FormPart> formPartsSavedBy(int logonUserGroup, qlonglong districtId, bool charterAttendanceListed)
{
    if (logonUserGroup == 4 && !charterAttendanceListed)
        return {};
    QList<FormPart> parts;
    for (int kind : kindsListedBy(logonUserGroup))
        for (const QString& category : categoriesOf(kind))
            parts.append({category, applicabilityFor(kind, logonUserGroup, districtId).column});
    return parts;
}

} // namespace tv
