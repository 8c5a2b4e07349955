#pragma once

#include "shell/EntryScreen.h"

class AttCsRlQuestionPage;
class AttCsRlTrackPage;
using BlockGrantHoursPage = AttCsRlQuestionPage;
using BlockGrantTrackPage = AttCsRlTrackPage;
class QLabel;

// The charter school block-grant attendance screen, form 45 (table ATT_CS_BG_U): a charter
// school's rows of one year and period, one of each kind (1 resident ADA, 11 non-resident ADA in
// a unified district, 2 hours and days of operation), added through frmNewRec, stepped through
// with the move buttons and shown on four pages (tabs: page 1, page 4, page 2, page 3). Its own
// rules: the title by kind, the pages of the kind, the checks of the save, the days of
// operation in the row's track columns, the Annual period's dependence on P-2.
class frmATT_CS_BG_U : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmATT_CS_BG_U(const clsGlobalParam& context, QWidget* parent = nullptr);
    // The screen on the pages the declaration makes; page 2 and page 3 (indexes 2 and 3) are
    // used as BlockGrantHoursPage and BlockGrantTrackPage when they are such pages.
    frmATT_CS_BG_U(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
                   QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATT_CS_BG_U, and its report designers.
    static void registerScreen();

    // The title for a kind of row and a district type (compared exactly).
    static QString typeCaption(int recordType, const QString& districtType, const QString& before = {});

    tv::Recordset& rsData;
    bool& bDirty;
    bool bNewRecord = false;
    // "AddNew" while the screen waits for its first row (the host says so once, as it opens).
    QString strMode;
    QLabel* Label1 = nullptr;
    tv::EntryPage* ctlATT_CS_BG_U_11 = nullptr;
    tv::EntryPage* ctlAttCsBgU4 = nullptr;
    BlockGrantHoursPage* ctlATT_CS_BG_U_22 = nullptr;
    BlockGrantTrackPage* ctlATT_CS_BG_U_33 = nullptr;
    QString CurrentTrack;

    void SetTypeCaptions();

protected:
    bool pageEnterable(int index) const override;
    bool beforeSave(bool editCheck) override;
    void writeRows() override;
    void resetDependentForms() override;
    void calculate() override;
    void saved() override;
    void rowShown() override;
    void deleteRows() override;
    std::optional<NewRecKeys> chooseNewKeys() override;
    int newRowPage() const override;
    QString editCheckRefusal() override;
    tv::ComponentExtras editCheckExtras() const override;

private:
    void connectPages();
    void fillTrackPage();
    void loadTrack(char letter);
    // Tells why the save is refused and puts the focus on the control it names, if any.
    bool refuse(const QString& message, QWidget* control = nullptr);

    void onOptionDayYes();
    void onOptionDayNo();
    void onSingleTrackCheck();
    void onMultiTrackCheck();
    void onMultiTrackClicked();

    bool m_showing = false;
    bool m_deleted = false;  // the rows next shown are those a delete left
    bool m_daysOfOpMessage = false;
    // Set by a save that chose single track with no days; once the save has committed, page 3
    // chooses single track again.
    bool m_refreshSingleTrack = false;
};
