#pragma once

#include "shell/EntryScreen.h"

class RocpSchoolPage;

// What the small high school ROC/P screens share (form 95 over RocpSchool and its local twin
// over RocpLocalSchool): one row per ROC/P, participating district and small high school,
// chosen in the add-record dialog's form-95 branch; the three owners' names of the report year
// and the ROC/P's type kept with a new row; Check/Save only once the attendance form of the
// user's kind of LEA has passed its own edit check, the edit check then told the user group.
class RocpSchoolScreen : public tv::EntryScreen {
    Q_OBJECT

public:
    // What one of the screens names of its own.
    struct Form {
        QString module;        // "frmRocpSchool"
        QString table;         // "RocpSchool"
        QString pageInstance;  // "ctlRocpSchool_11"
        tv::EntryPageFactory createPage;
    };
    static tv::EntryScreenDeclaration schoolDeclaration(const Form& form);

    static constexpr int kCountyOfficeHelp = 152;
    static constexpr int kDistrictHelp = 67;
    // The add-record dialog's choice of ROC/P, district and small high school.
    static constexpr int kChoiceForm = 95;

    // ROCP_TYPE of the ROC/P's row of the year (school 0, any county); 0 when there is none or
    // it cannot be read.
    static int getROCPType(const QVariant& rop, int reportYear);
    // Why Check/Save may not run its edit check now, or empty: a district needs its attendance
    // (form 21), a county office its own attendance (form 26) checked without errors since
    // their last change; other users need nothing.
    static QString prerequisiteRefusal(const clsGlobalParam& context);
    // The edit check's "UserGroup": "School District" for a district, else "County".
    static tv::ComponentExtras userGroupParameter(const clsGlobalParam& context);

    RocpSchoolPage* schoolPage() const { return m_page; }

protected:
    RocpSchoolScreen(const tv::EntryScreenDeclaration& declaration, const clsGlobalParam& context, QWidget* parent);
    // Ends the constructor of a screen: its rows.
    void open();

    std::optional<NewRecKeys> chooseNewKeys() override;
    void rowShown() override;
    void writeRows() override;
    QString editCheckRefusal() override;
    tv::ComponentExtras editCheckExtras() const override;
    int helpTopic(int page) const override;
    bool commandAllowed(const QString& name) const override;

private:
    RocpSchoolPage* m_page = nullptr;
};
