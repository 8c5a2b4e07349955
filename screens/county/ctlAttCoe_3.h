#pragma once

#include "shell/EntryPage.h"

// Page C of the county-office attendance screen (form 26): supplemental instruction hours,
// apprentice hours and full-time independent study ADA, lines C-1 to C-6. C-3 and Elementary
// C-5 are closed by design; SetLEAType opens C-4 only for the county that has it and closes High
// C-5 unless the county office's open row of the report year marks an apprentice program.
class ctlAttCoe_3 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCoe_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    static constexpr int kCourtCounty = 19;

    void SetLEAType(const clsGlobalParam& context) override;
};
