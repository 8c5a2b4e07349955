#pragma once

#include "shell/EntryScreen.h"

class AttCsRlQuestionPage;
class AttCsRlTrackPage;

// The charter school revenue-limit attendance screen, form 41 (table ATT_CS_RL): one charter
// school's row on three pages, on the entry-screen host. Its own rules: the two questions of
// page 1, the track page that shows the single-track days or one of five tracks of the row, and
// the Annual period's dependence on a clean P-2 edit check.
class frmATT_CS_RL : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmATT_CS_RL(const clsGlobalParam& context, QWidget* parent = nullptr);
    // The screen on the pages the declaration makes (its pages 1 and 3 must be a question page
    // and a track page).
    frmATT_CS_RL(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
                 QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATT_CS_RL.
    static void registerScreen();

    // "Track A" to "Track E" exactly: the track letter; anything else: none.
    static QChar trackLetter(const QString& track);

    tv::Recordset& rsRecord;
    AttCsRlQuestionPage* ctlATT_CS_RL_11 = nullptr;
    tv::EntryPage* ctlATT_CS_RL_22 = nullptr;
    AttCsRlTrackPage* ctlATT_CS_RL_33 = nullptr;
    QString strCurrentTrack;
    bool bOptionDayWritten = false;

protected:
    // The catalogue number of the form whose P-2 and Annual status rows the period rules read
    // (a constant of the form, not the context's): 41 here.
    virtual int charterFormNo() const { return 41; }
    // Whether the user's answer Yes tells that days of operation must be reported (never in
    // Annual): here on a screen without a row, or once this screen has saved the answer.
    virtual bool tellsDaysOnYes() const;
    // The opening is filling the pages.
    bool loading() const { return m_loading; }
    bool pageEnterable(int index) const override;
    bool beforeSave(bool editCheck) override;
    void writeRows() override;
    void calculate() override;
    void deleteRows() override;
    void rowShown() override;
    QString editCheckRefusal() override;
    tv::ComponentExtras editCheckExtras() const override;
    // Tells why the save is refused and puts the focus on the control it names, if any.
    bool refuse(const QString& message, QWidget* control = nullptr);
    // What a refusal names on the track page: its track answers, and the days box of the answer chosen.
    QWidget* trackAnswer() const;
    QWidget* daysBox() const;

    // The save's last check: under the cease answer No, which deletes the stored days of
    // operation, the user is asked first; false when the answer was not Yes.
    bool ceaseNoKeepsOrAsks();

private:
    static const QString& trackLetters();
    // A value that holds a number: neither Null nor blank text.
    static bool isNumber(const QVariant& value);
    void connectPages();
    // The track page from the row (the form's own fill; clear empties it).
    void fillTrackPage(bool clear);
    // The track page into the row's single-track days and track columns by the period.
    void storeTrackPage();
    void singleTrackSwitch();
    // The track columns of the track the page shows, when it names one; true when it did.
    bool loadShownTrack(bool remember);
    void zeroTrackMembers(bool withSingleTrackDays);
    void showLoadedRow();
    void showRefilledRow();
    void showMultiTrackRow();
    // The cease answer of a screen with no row, as the opening gives it: Yes in Annual, else No.
    void answerCeaseByPeriod();
    double stored(const QString& column) const;

    void onOptionDayYes();
    void onOptionDayNo();
    void onSingleTrackCheck();
    void onMultiTrackCheck();
    void onMultiTrackClicked();

    bool m_loading = false;
    bool m_deleted = false;
};
