#include "FormRules.h"

namespace sample {

namespace {

FormRules attSd()
{
    FormRules f;
    f.table = QStringLiteral("ATT_SD");
    f.formNo = 21;
    const auto add = [&f](const char* name, const char* elem, const char* high) {
        f.lines.append({QString::fromLatin1(name), QString::fromLatin1(elem), QString::fromLatin1(high)});
    };
    add("A-1", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER");
    add("A-2", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3");
    add("A-3", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6");
    add("A-4", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8");
    add("A-5", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12");
    add("A-6", "ELEM_REGSCHL_CONT", "HIGH_REGSCHL_CONT");
    add("A-7", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP");
    add("A-8", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME");
    add("A-9", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS");
    add("A-10", "SpEdSNF56836Elem", "SpEdSNF56836High");
    add("A-11", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366");
    add("A-12", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836");
    add("A-13", "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL");
    add("A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS");
    add("A-15", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High");
    add("A-16", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366");
    add("A-17", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836");
    add("B-1", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA");
    add("B-2", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR");
    add("B-3", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR");
    add("B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY");
    add("B-5", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL");
    add("B-6", "ELEM_ADA_TOT", "HIGH_ADA_TOT");
    add("C-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE");
    add("C-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12");
    add("C-3", "ELEM_SUMMERSCHL_RISK_7TO9", "HIGH_SUMMERSCHL_RISK_7TO9");
    add("C-4", "ELEM_SUMMERSCHL_RISK_2TO6", "HIGH_SUMMERSCHL_RISK_2TO6");
    add("C-5", "ELEM_SUMMERSCHL_VESK_2TO6", "HIGH_SUMMERSCHL_VESK_2TO6");
    add("C-6", "ELEM_SUMMERSCHL_INT_K4", "HIGH_SUMMERSCHL_INT_K4");
    add("C-7", "ELEM_SUMMERSCHL_GRADE7TO8_INT", "HIGH_SUMMERSCHL_GRADE7TO8_INT");
    add("C-8", "ELEM_SUMMERSCHL_HR_TOT", "HIGH_SUMMERSCHL_HR_TOT");
    add("D-1", "ELEM_ADA_IND_STUDY", "HIGH_ADA_IND_STUDY");
    add("D-2", "ELEM_ADA_ARVWORK1", "HIGH_ADA_ARVWORK1");
    add("D-3", "ELEM_ADA_ARVWORK2", "HIGH_ADA_ARVWORK2");
    add("D-4", "ELEM_APPRENTICE_HR", "HIGH_APPRENTICE_HR");
    add("D-5", "ELEM_CUM_ADA_TOT", "HIGH_CUM_ADA_TOT");
    add("D-6", "ELEM_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_5TH_HR_ADA");
    add("D-7", "ELEM_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA");
    add("D-8", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA");
    add("D-9", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA");
    add("D-10", "ELEM_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_7TH_HR");
    add("D-11", "ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR");
    // The printed form: B-6 "ADA Totals (Sum of A-1 through B-5)", C-8 "Total Supplemental
    // Hours (Sum of C-1 through C-7)".
    f.sums = {{QStringLiteral("B-6"), QStringLiteral("A-1"), QStringLiteral("B-5")},
              {QStringLiteral("C-8"), QStringLiteral("C-1"), QStringLiteral("C-7")}};
    return f;
}

const QVector<FormRules>& allRules()
{
    static const QVector<FormRules> rules{attSd()};
    return rules;
}

} // namespace

const Line* FormRules::line(const QString& name) const
{
    for (const Line& l : lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

QVector<const Line*> FormRules::run(const QString& first, const QString& last) const
{
    QVector<const Line*> out;
    bool inside = false;
    for (const Line& l : lines) {
        if (l.name == first)
            inside = true;
        if (inside)
            out.append(&l);
        if (l.name == last)
            break;
    }
    return out;
}

const FormRules* rulesFor(const QString& name)
{
    for (const FormRules& rules : allRules())
        if (rules.table.compare(name, Qt::CaseInsensitive) == 0)
            return &rules;
    return nullptr;
}

} // namespace sample
