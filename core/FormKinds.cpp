#include "core/FormKinds.h"

namespace tv {

const QList<int>& countyOfficeDistrictForms()
{
    static const QList<int> kForms{27, 28, 93, 94, 95, 96, 212};
    return kForms;
}

bool formOfLeaKind(int formNo, int programType, int leaType)
{
    if (programType == leaType)
        return true;
    return programType == 3 && leaType == 2 && countyOfficeDistrictForms().contains(formNo);
}

} // namespace tv
