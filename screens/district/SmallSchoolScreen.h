#pragma once

#include "shell/EntryScreen.h"

#include <functional>

class SmallSchoolPage;

namespace tv::smallschools {
struct SmallSchoolForm;
}

// The host of the necessary small school screens (forms 110, 111 and 112): one row per school
// of the district, stepped through with the bar's move buttons, added through the small-school
// add dialog. What the three differ in comes from their row of the small-school table: the
// revalidation reminder, the advisory limits and the approval date on save, the district
// attendance form's check and the district's ADA before the edit check, the funding model of a
// new row and the district summary printed.
class SmallSchoolScreen : public tv::EntryScreen {
    Q_OBJECT

public:
    tv::Recordset& rsData;

    const tv::smallschools::SmallSchoolForm& smallSchoolForm() const { return m_form; }

protected:
    // The declaration of the screen of that form number, with its module and its page.
    static tv::EntryScreenDeclaration declaration(int formNo, const QString& module,
                                                  tv::EntryPageFactory page);

    SmallSchoolScreen(int formNo, const tv::EntryScreenDeclaration& declaration, const clsGlobalParam& context,
                      QWidget* parent);

    SmallSchoolPage* schoolPage() const;

    std::optional<NewRecKeys> chooseNewKeys() override;
    bool beforeSave(bool editCheck) override;
    void writeRows() override;
    QString editCheckRefusal() override;
    void printForm() override;
    void rowShown() override;
    void showEvent(QShowEvent* event) override;

private:
    const tv::smallschools::SmallSchoolForm& m_form;
    bool m_reminded = false;
};
