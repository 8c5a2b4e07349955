#pragma once

#include "shell/EntryPage.h"

#include <QString>
#include <QStringList>

// What the host of form 41 (frmATT_CS_RL) uses of its first and third pages beyond the entry
// page. Values set through these members are code's writes: they never raise PropChanged. A
// user's own choice of an answer, a track mode or the waiver is an edit and raises PropChanged;
// picking a track to look at it is not.

// Page 1: the resident and non-resident ADA (boxes "txt" + column) and the two questions.
class AttCsRlQuestionPage : public tv::EntryPage {
    Q_OBJECT

public:
    using tv::EntryPage::EntryPage;

    // The start-date box txtDater, "__/__/____" when nothing is typed.
    virtual QString Dater() const = 0;
    virtual void setDater(const QString& text) = 0;
    // "Is this Charter School in its First Year of Operation?": No disables the start date and
    // empties it, Yes enables it.
    virtual bool OptionYes() const = 0;
    virtual void setOptionYes(bool chosen) = 0;
    virtual bool OptionNo() const = 0;
    virtual void setOptionNo(bool chosen) = 0;
    // "Did the charter school cease operation during the current fiscal year?": an answer that
    // becomes chosen, by a click or by code, raises its signal.
    virtual bool OptionDayYes() const = 0;
    virtual void setOptionDayYes(bool chosen) = 0;
    virtual bool OptionDayNo() const = 0;
    virtual void setOptionDayNo(bool chosen) = 0;

signals:
    void optionDayYesChosen();
    void optionDayNoChosen();
};

// Page 3: days of operation of a single-track school, or one of five tracks with its ADA.
// Its twelve numeric members are the boxes "txt" + member (EntryPage::value and setValue).
class AttCsRlTrackPage : public tv::EntryPage {
    Q_OBJECT

public:
    using tv::EntryPage::EntryPage;

    // The eleven values of one track, in the order the host copies them.
    static const QStringList& trackMembers();
    // The single-track day count.
    static QString singleTrackDays() { return QStringLiteral("NumberOfSchDayST"); }

    // Choosing single track (by a click or by code) refills the track list with nothing
    // chosen, forgets the remembered track, clears the waiver and raises SingleTrackCheck;
    // choosing multi track raises MultiTrackCheck. Setting either false raises nothing.
    virtual bool SingleTrack() const = 0;
    virtual void setSingleTrack(bool chosen) = 0;
    virtual bool MultiTrack() const = 0;
    virtual void setMultiTrack(bool chosen) = 0;
    // "Track A" to "Track E", or empty.
    virtual QString SelectedTrack() const = 0;
    virtual void setSelectedTrack(const QString& track) = 0;
    // "SBE Approved Waiver": 0 clear, 1 ticked.
    virtual int SBEAppWa() const = 0;
    virtual void setSBEAppWa(int value) = 0;

signals:
    void SingleTrackCheck();
    void MultiTrackCheck();
    // A track other than the previous one was picked while multi track is chosen. After the
    // host's answer the page shows its previous track again when gbTrackChangeRefused is set.
    void MultiTrackClicked();
};
