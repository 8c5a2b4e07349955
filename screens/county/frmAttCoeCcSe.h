#pragma once

#include "shell/EntryScreen.h"

#include <QPointer>
#include <QWindow>

#include <optional>
#include <utility>

class ctlAttCoeCcSe_1;

// Form 23 (table AttCoeCcSe): the county office's community school, special day class and
// special-education ADA by district of residence, one row per district, added through the
// add-record dialog and stepped through with the move buttons. Save writes the shown row, runs
// the calculation "AttCoeCcSe" over all the LEA's rows (it fills the totals A-8), certifies, and
// records the form saved and checked at once: it has no edit check of its own, so Check/Save is
// never enabled. Every save and delete sends form 88, which adds these rows up, back to its edit
// check. A column the district of residence does not serve is closed.
class frmAttCoeCcSe : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmAttCoeCcSe(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The entry screen "ATTCOECCSE" and the designer of its printed form.
    static void registerScreen();

    // The grade span of the district of residence in the report year: lowest and highest grade
    // (Null as 0 and 12; a district not found as 0 and 0). Keys of 0 or below: nullopt.
    static std::optional<std::pair<int, int>> residenceGradeSpan(int reportYear, int countyId, int districtId);

    tv::Recordset& rsAttCoeCcSe;
    ctlAttCoeCcSe_1* ctlAttCoeCcSe_11 = nullptr;

protected:
    void rowShown() override;
    void resetDependentForms() override;
    std::optional<NewRecKeys> chooseNewKeys() override;

private:
    void SetGradeSpanBlocking(int countyId, int districtId);
    void focusWindowChanged(QWindow* window);

    // Until the first Add New, coming back to an empty screen from another window of the
    // program (not a message box) says how to begin.
    bool m_addNewPressed = false;
    QPointer<QWindow> m_away;
};
