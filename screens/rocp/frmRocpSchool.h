#pragma once

#include "screens/rocp/RocpSchoolScreen.h"

class ctlRocpSchool_1;

// Form 95, the small high school ROC/P ADA and service allocation (table RocpSchool): a
// district or county office with a small-high-school ROC/P enters, per ROC/P, participating
// district and small high school, the four figures the service allocation rests on. Its edit
// check waits for the LEA's attendance form, which is why the screen warns on opening that a
// change there means checking this form again.
class frmRocpSchool : public RocpSchoolScreen {
    Q_OBJECT

public:
    explicit frmRocpSchool(const clsGlobalParam& context, QWidget* parent = nullptr);

    // The declaration for a user of that group (the opening warning names its attendance form).
    static tv::EntryScreenDeclaration formDeclaration(int userGroup);
    // The warning of the first activation; empty for users other than a district or county office.
    static QString openingWarning(int userGroup);
    // Under the catalogue name ROCPSCHOOL, with its report.
    static void registerScreen();

    ctlRocpSchool_1* ctlRocpSchool_11 = nullptr;
};
