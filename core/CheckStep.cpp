#include "core/CheckStep.h"

#include <QStringList>

namespace tv {

QString checkStep(const QString& formName)
{
    // The screens whose Save records the check, by catalogue name: their Check/Save is never offered.
    static const QStringList saveRecordsCheck{"ATTCOECCSE", "EDS_CS",   "GATE",   "ROCPDISTRICT",
                                              "ROCPLOCAL",  "ROCPSCHOOLREVLOCAL", "TAX", "TAXMISC"};
    return saveRecordsCheck.contains(formName.toUpper()) ? QStringLiteral("Save") : QStringLiteral("Check/Save");
}

} // namespace tv
