#pragma once

#include "shell/EntryPage.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QRadioButton;
class clsGlobalParam;

namespace tv {
class MaskDateBox;
}

// What the host of form 41 (frmATT_CS_RL) uses of its first and third pages beyond the entry
// page. Values set through these members are code's writes: they never raise PropChanged. A
// user's own choice of an answer, a track mode or the waiver is an edit and raises PropChanged;
// picking a track to look at it is not.

// Page 1: the resident and non-resident ADA (boxes "txt" + column) and the two questions. The
// questions are one block on every charter attendance page that has them: the option buttons
// Opt1/Opt2 (first year) and OpDayYes/OpDayNo (cease), declared in the page's table through
// questionOptions, and the start-date box txtDater.
class AttCsRlQuestionPage : public tv::EntryPage {
    Q_OBJECT

public:
    explicit AttCsRlQuestionPage(const tv::PageLayout& layout, QWidget* parent = nullptr);

    // The four answers' table rows, captions "Yes" and "No".
    static QVector<tv::PageField> questionOptions(const QRect& ceaseYes, const QRect& ceaseNo, const QRect& firstYes,
                                                  const QRect& firstNo, bool bold);

    // The start-date box txtDater, "__/__/____" when nothing is typed; a date that cannot be
    // shown leaves it empty.
    virtual QString Dater() const;
    virtual void setDater(const QString& text);
    // "Is this Charter School in its First Year of Operation?": No disables the start date and
    // empties it, Yes enables it.
    virtual bool OptionYes() const;
    virtual void setOptionYes(bool chosen);
    virtual bool OptionNo() const;
    virtual void setOptionNo(bool chosen);
    // "Did the charter school cease operation during the current fiscal year?": an answer that
    // becomes chosen, by a click or by code, raises its signal.
    virtual bool OptionDayYes() const;
    virtual void setOptionDayYes(bool chosen);
    virtual bool OptionDayNo() const;
    virtual void setOptionDayNo(bool chosen);

    tv::MaskDateBox* dateBox() const;
    QRadioButton* Opt1 = nullptr;
    QRadioButton* Opt2 = nullptr;
    QRadioButton* OpDayYes = nullptr;
    QRadioButton* OpDayNo = nullptr;

signals:
    void optionDayYesChosen();
    void optionDayNoChosen();
    void optionYesChosen();
    void optionNoChosen();

protected:
    // The date box by the first-year answer (left as it is while neither is chosen); in Annual
    // the cease answer is fixed.
    void applyQuestionRules(const clsGlobalParam& context);

private:
    void answerChosen(const QString& name);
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
    // The track whose figures the boxes show; during MultiTrackClicked the one shown before
    // the pick ("" when none was).
    virtual QString ShownTrack() const = 0;
    // "SBE Approved Waiver": 0 clear, 1 ticked.
    virtual int SBEAppWa() const = 0;
    virtual void setSBEAppWa(int value) = 0;

signals:
    void SingleTrackCheck();
    void MultiTrackCheck();
    // A track other than the one shown was picked while multi track is chosen. A handler that
    // sets gbTrackChangeRefused refuses it: the page shows its previous track again.
    void MultiTrackClicked();
};
