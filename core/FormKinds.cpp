#include "core/FormKinds.h"

#include <QStringList>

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

} // namespace tv
