#pragma once

#include "screens/charter/BlockGrantPages.h"
#include "screens/charter/ctlATT_CS_RL_3.h"

// Page 3 of the charter block-grant screen (instance ctlATT_CS_BG_U_33, tab "Days of
// Operation"): single track with its day count (D-1), or multi track with one of five tracks, its
// day count (D-2) and its ADA reported at P-2 (D-3 to D-12), and the SBE waiver, on the charter
// attendance pages' shared track choice. Its own: the lines' numbers and places, the enabling on
// the ADA rows, and its end stop, which moves on to the next page only on the hours row with a
// track mode chosen.
class ctlATT_CS_BG_U_3 : public ctlATT_CS_RL_3 {
    Q_OBJECT

public:
    explicit ctlATT_CS_BG_U_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // Kind 2: by the period, the cease answer (gbOptionDayYes) and the entries, as form 41's
    // page. Any other kind: no track mode, options and waiver closed, the list and the twelve
    // boxes open only while gbOptionDayYes holds.
    void SetLEAType(const clsGlobalParam& context) override;
    void ctlATT_CS_BG_U_33_Disable() { setEnabled(false); }
    void ctlATT_CS_BG_U_33_Enable() { setEnabled(true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
