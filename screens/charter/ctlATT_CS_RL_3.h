#pragma once

#include "screens/charter/AttCsRlPages.h"

namespace tv {
class TrackChoice;
}

// Page 3 of the charter revenue-limit screen (instance ctlATT_CS_RL_33, tab "Days of
// Operation"): single track with its day count (C-1), or multi track with one of five tracks, its
// day count (C-2) and its ADA reported at P-2 (C-3 to C-12), and the SBE waiver. The choice itself
// is the shared tv::TrackChoice.
class ctlATT_CS_RL_3 : public AttCsRlTrackPage {
    Q_OBJECT

public:
    explicit ctlATT_CS_RL_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // By the period, whether days of operation are required (gbOptionDayYes) and the entries.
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

    tv::TrackChoice* choice() const { return m_choice; }

signals:
    void SBEChecked();

protected:
    // Another form's days-of-operation page on the same fields and choice (form 49's).
    ctlATT_CS_RL_3(const tv::PageLayout& layout, QWidget* parent);

private:
    tv::TrackChoice* m_choice = nullptr;
};
