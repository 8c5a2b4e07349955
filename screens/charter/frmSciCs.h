#pragma once

#include "shell/EntryScreen.h"

class AttCsRlQuestionPage;
class SciCsTrackPage;

// The charter county-program attendance screen, form 55 (tables SciCs and SciCsTrack): one
// charter school's row on four pages, on the entry-screen host, with its days of operation
// kept as track rows (0 single track, 1 to 5 tracks A to E). Its own rules: the two questions
// of page 1, the track rows a save keeps, the track page and its pick.
class frmSciCs : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmSciCs(const clsGlobalParam& context, QWidget* parent = nullptr);
    // The screen on the pages the declaration makes (page 1 a question page, page 4 a track page).
    frmSciCs(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
             QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Form 55 opens from the grid under its catalogue name "SciCs".
    static void registerScreen();

    // "Track A" to "Track E" exactly: 1 to 5; anything else -1.
    static int trackNumber(const QString& track);

    AttCsRlQuestionPage* ctlSciCs_11 = nullptr;
    tv::EntryPage* ctlSciCs_22 = nullptr;
    tv::EntryPage* ctlSciCs_33 = nullptr;
    SciCsTrackPage* ctlSciCs_44 = nullptr;
    QString strCurrentTrack;
    bool bSaved = false;

protected:
    bool pageEnterable(int index) const override;
    bool beforeSave(bool editCheck) override;
    void writeRows() override;
    void calculate() override;
    void deleteRows() override;
    void rowShown() override;
    void printForm() override;

private:
    void connectPages();
    // The stored track row n into the track page (a Null column shows 0); zeros when it has none.
    void ShowTrackRow(int track);
    // The current row of the track rows in memory into the track page.
    void showCurrentTrack(bool withSingleDays);
    void clearTrackPage();
    // The page's mode and track from the stored track rows: the single-track row, else the
    // preferred track (1 to 5) when stored, else the lowest; no mode without rows.
    void showStoredTracks(int preferred);
    void deleteTrack(int track);
    // The stored tracks' rows (not the single-track row) as a save under the cease answer No
    // names them, in track order.
    QStringList storedTracks() const;
    void storeTrack(int track);
    // Offers to delete the school's rows under other district codes, which no screen shows.
    void offerToDeleteHiddenRows();
    // Tells why the save is refused and puts the focus on the control it names, if any.
    bool refuse(const QString& message, QWidget* control = nullptr);

    void onOptionDayYes();
    void onOptionDayNo();
    void onSingleTrackCheck();
    void onMultiTrackCheck();
    void onMultiTrackClicked();

    tv::Recordset m_tracks;  // the school's track rows, with the answers' changes in memory
    bool m_filling = false;  // the pages are being filled from the rows
    bool m_loading = false;
    bool m_deleted = false;
};
