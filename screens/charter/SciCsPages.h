#pragma once

#include "screens/charter/AttCsRlPages.h"

// What the host of form 55 (frmSciCs) uses of its days-of-operation page (page 4) beyond the
// entry page. Its numeric members are boxes "txt" + column of SciCsTrack (value and setValue);
// members set by code never raise PropChanged.
class SciCsTrackPage : public tv::EntryPage {
    Q_OBJECT

public:
    using tv::EntryPage::EntryPage;

    static QString singleTrackDays() { return QStringLiteral("NumberOfSchDayST"); }
    static QString multiTrackDays() { return QStringLiteral("NumberOfSchDayMT"); }

    // Choosing single or multi track (a click or code) raises its signal; setting false raises
    // nothing.
    virtual bool SingleTrack() const = 0;
    virtual void setSingleTrack(bool chosen) = 0;
    virtual bool MultiTrack() const = 0;
    virtual void setMultiTrack(bool chosen) = 0;
    // "Track A" to "Track E", or empty.
    virtual QString SelectedTrack() const = 0;
    virtual void setSelectedTrack(const QString& track) = 0;
    // The track whose figures the boxes show; during MultiTrackClicked the one shown before
    // the pick ("" when none was).
    virtual QString ShownTrack() const = 0;
    // The waiver check box: 0 clear, 1 ticked.
    virtual int SBEAppWa() const = 0;
    virtual void setSBEAppWa(int value) = 0;

signals:
    void SingleTrackCheck();
    void MultiTrackCheck();
    // Another track was picked while multi track is chosen. A handler that sets
    // gbTrackChangeRefused refuses it: the page shows its previous track again.
    void MultiTrackClicked();
    void SBEChecked();
};
