#pragma once

#include "screens/charter/SciCsPages.h"

namespace tv {
class TrackChoice;
}

// Page 4 of the charter county-program screen (instance ctlSciCs_44, tab "Days of Operation"):
// single track with its school days (D-1), or multi track with one of five tracks, the SBE
// waiver, the track's school days (D-2) and the days of operation of 22 county programs, each
// with its classroom-based part (D-3 to D-46). The choice is the shared tv::TrackChoice; its
// enabling rule is the page's SetLEAType.
class ctlSciCs_4 : public SciCsTrackPage {
    Q_OBJECT

public:
    explicit ctlSciCs_4(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The 44 day columns D-3 to D-46, in row order.
    static const QStringList& dayColumns();

    // By the period and whether days of operation are required (gbOptionDayYes), then what the
    // page holds: tv::TrackChoice::enabling.
    void SetLEAType(const clsGlobalParam& context) override;

    bool SingleTrack() const override;
    void setSingleTrack(bool chosen) override;
    bool MultiTrack() const override;
    void setMultiTrack(bool chosen) override;
    QString SelectedTrack() const override;
    void setSelectedTrack(const QString& track) override;
    QString ShownTrack() const override;
    int SBEAppWa() const override;
    void setSBEAppWa(int value) override;

    // The 44 day boxes as a group (not the two day counts, the waiver or the list).
    void DisableProgramFields();
    void EnableProgramFields();

    tv::TrackChoice* choice() const { return m_choice; }

private:
    tv::TrackChoice* m_choice = nullptr;
};
