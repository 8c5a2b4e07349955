#include "core/FormSteps.h"

#include <QStringList>

namespace tv {

QString checkingSave(const QString& formName)
{
    // The forms whose screens keep Check/Save off and record every save as checked.
    static const QStringList kSavedAsChecked{"GATE",      "EDS_CS",    "ATTCOECCSE",         "TAX",
                                             "TAXMISC",   "ROCPDISTRICT", "ROCPLOCAL",       "ROCPSCHOOLREVLOCAL",
                                             "BRL_SD_CSP_NEW"};
    return kSavedAsChecked.contains(formName.toUpper()) ? QStringLiteral("Save") : QStringLiteral("Check/Save");
}

} // namespace tv
