#pragma once

#include "platform/Recordset.h"
#include "shell/EntryScreen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tv {
class MaskNumBox;
}

// The class size penalties screen, form 24 (table BRL_SD_CSP_NEW), on the entry-screen host with
// a body of its own in three pages on the host's strip: "Grades K-3" (class rows by grade and
// period, one row saved at a time), "Grades 4-8" (the district's one "F" row of pupils and teachers) and "Small Schools"
// (the excluded necessary small schools, "S" rows). No calculation and no edit check: every
// write stamps the modified and check dates together and the form-close service keys the rows
// and writes the status row.
class frmBRL_SD_CSP_NEW : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmBRL_SD_CSP_NEW(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name BRL_SD_CSP_NEW.
    static void registerScreen();

    enum Tab { GradesKto3 = 0, Grades4to8 = 1, SmallSchools = 2 };

    // Commands, as the buttons run them.
    void cmdAddNew_Click();
    void cmdSave_Click();
    void cmdSave2_Click();
    void cmdCancel_Click();
    void cmdCancel2_Click();
    void cmdDelete_Click();
    void cmdDelete2_Click();
    void cmdFIND_Click();
    void moveTo(int position);
    void MoveSchoolsRight();
    void MoveSchoolsLeft();
    void MoveAllSchoolsRight();
    void MoveAllSchoolsLeft();
    void LoadSmallSchools();
    bool SaveSmallSchools();
    void cmdSave3_Click();
    // Whether the current tab may be edited under the district's grade span.
    bool SetCspGradeEditing();
    // Whether deleting the shown row must also remove the district's excluded schools.
    bool GiveLastMainRecordMessage();
    bool CheckCspInputs();

    // The grade page shown (Tab), on the host's strip, whose tabs, list and switch buttons are
    // the screen's page picker.
    int currentTab() const;

    // Grades K-3 (the move, add, delete, find, cancel and close buttons are the host's members).
    QComboBox* cboGrade = nullptr;
    QComboBox* cboFullPeriod = nullptr;
    tv::MaskNumBox* txtAVG_CLASS_ENROLL_SIZE = nullptr;
    tv::MaskNumBox* txt_NO_CLASSES_SIZE = nullptr;
    tv::MaskNumBox* txt_FRACTION = nullptr;
    QLineEdit* Text2 = nullptr;
    tv::MaskNumBox* txtFIND = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCheck = nullptr;

    // Grades 4-8.
    tv::MaskNumBox* txt_NO_PUPILS_ENROLL = nullptr;
    tv::MaskNumBox* txt_NO_FULLTIME_TEACHERS = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* cmdDelete2 = nullptr;
    QPushButton* cmdCancel2 = nullptr;
    QPushButton* cmdClose2 = nullptr;

    // Small Schools.
    QListWidget* lstAvailableSchools = nullptr;
    QListWidget* lstSelectedSchools = nullptr;
    QPushButton* cmdRightAll = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdLeftAll = nullptr;
    QPushButton* cmdSave3 = nullptr;
    QPushButton* cmdCheckSave3 = nullptr;
    QPushButton* cmdDelete3 = nullptr;
    QPushButton* cmdCancel3 = nullptr;
    QPushButton* cmdClose3 = nullptr;

    // The rows of the tab shown (K-3: the chosen grade and period; 4-8: the "F" row).
    const tv::Recordset& browseRows() const { return m_browse; }
    // The K-3 boxes of a class row and the 4-8 boxes of the "F" row, each with the column it
    // shows and is saved to (the "F" row keeps its pupils and teachers in the class row's columns).
    QList<BodyBox> bodyBoxes() const override;

protected:
    bool ownCommand(const QString& name) override;
    void layoutBody(const QRect& area) override;
    bool saveAtClose() override;
    void closed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBody();
    void formLoad();
    void tabChanged(int index);
    void cboGrade_Click();
    void cboFullPeriod_Click();
    void FillCspCombos();
    void BeginCspEdit();
    void Begin48Edit();
    void EnableCspFind(bool enable);
    void ClearCspFields();
    void EnableTabs();
    void DisableTabOptions();
    void EnableNavButtons(bool enable);
    void UpdateNavigator();
    void ShowCspRow();
    void LoadCspRows(bool moveLast, int position);
    void setPrintMenus(bool enable);
    void setPickerEnabled(bool enable);
    void setFraction(bool editable);
    // Shows the browse row's figures in the tab's boxes (`clear`: zeros).
    void showFigures(const QList<BodyBox>& boxes, bool clear);
    QList<BodyBox> k3Boxes() const;
    QList<BodyBox> g48Boxes() const;
    // The stamp and status write that follow every class-row write, inside its transaction.
    void writeStatus();
    void deleteShown(const QString& procedure);
    QString lettersOfDistrict() const;
    bool lessThanFull() const;
    bool fullPeriod() const;
    QString gradeLetter() const;

    tv::Recordset m_browse;
    bool m_adding = false;
    bool m_k3Saved = false;
    bool m_48Refused = false;
    int m_rememberedPosition = 0;
    bool m_searchStarted = false;
    bool m_matchFound = false;
    bool m_searchChanged = false;
    int m_tabShown = GradesKto3;
    int m_rememberedGrade = 0;
    int m_rememberedPeriod = 0;
    // A save ran in a prior-year correction period: closing asks the correction reason.
    bool m_correctionDue = false;
};
