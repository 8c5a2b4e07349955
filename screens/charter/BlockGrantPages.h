#pragma once

#include "shell/EntryPage.h"

#include <QString>

// The kind (TYPE) of the charter block-grant row shown: 1 resident ADA, 11 non-resident ADA,
// 2 supplemental hours and days of operation; 0 until a block-grant row is shown. The pages
// enable their boxes by it.
extern int gRecordType;

namespace blockgrantpages {

// A cell of an ADA page's grid that its line does not use: a grey box named as given, showing
// 0.00, never bound (its name does not begin with "txt"), never in the tab order, never changed.
QWidget* addPlaceholder(tv::EntryPage* page, const QString& name, const QRect& twips, const QString& tag,
                        const QString& toolTip, int integerDigits = 7);

// The ADA pages' rule (pages 1 and 4): a control whose Tag reads as the number 1 opens for the
// ADA kinds (1 and 11) and closes for any other kind; with no kind yet (0) nothing changes.
void applyAdaKindRule(tv::EntryPage& page);

} // namespace blockgrantpages

// What the host of form 45 (frmATT_CS_BG_U) uses of its pages 2 and 3 beyond the entry page.
// Values set through these members are code's writes: they never raise PropChanged.

// Page 2: supplemental hours and the two questions.
class BlockGrantHoursPage : public tv::EntryPage {
    Q_OBJECT

public:
    using tv::EntryPage::EntryPage;

    // The start-date box txtDater, "__/__/____" when nothing is typed.
    virtual QString Dater() const = 0;
    virtual void setDater(const QString& text) = 0;
    // "Is this Charter School in its First Year of Operation?"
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

// Page 3: days of operation of a single-track school, or one of five tracks with its ADA. Its
// twelve numbers are the boxes "txt" + name (EntryPage::value and setValue): NumberOfSchDayST
// and the eleven of tv::blockgrant::trackValueNames().
class BlockGrantTrackPage : public tv::EntryPage {
    Q_OBJECT

public:
    using tv::EntryPage::EntryPage;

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
    // Another track was picked while multi track is chosen.
    void MultiTrackClicked();
};
