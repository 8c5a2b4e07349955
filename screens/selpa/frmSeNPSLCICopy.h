#pragma once

#include "screens/shared/frmTaxCopy.h"

// "Copy NPS/LCI Data": the two-list copy dialog over the LEA's placements of the previous
// period, one line per placement (type, provider, code, institution and licence joined by a
// no-break space), each carrying its row's key. The chosen rows overwrite the current rows of
// the same key or join them, every current row is keyed again and the status row records the
// count, all in one transaction; the edit-check date is kept.
class frmSeNPSLCICopy : public frmTaxCopy {
    Q_OBJECT

public:
    explicit frmSeNPSLCICopy(const clsGlobalParam& context, QWidget* parent = nullptr);

    static PriorPeriodCopy npsLciCopy();

    // The copy of the given keys (NpsNpaTypeID, Code, LCILicenseNumber, SelpaLocation of the
    // prior rows) into the context's period; runs inside the caller's transaction and answers
    // false when none of them is found.
    static bool copyPlacements(clsGlobalParam& context, const QVariantList& keys);

    // The placements screen's Tools > Copy Data: "Data does not exist" without prior rows of the
    // LEA, else the dialog; after a completed copy the main window's grids are reloaded and,
    // when the screen shows a type, the user is asked to pick it again. Answers whether a copy
    // was completed.
    static bool copyFromPriorPeriod(const clsGlobalParam& context, bool typeShown, QWidget* parent);
};
