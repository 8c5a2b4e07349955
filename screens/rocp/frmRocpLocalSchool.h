#pragma once

#include "screens/rocp/RocpSchoolScreen.h"

class ctlRocpLocalSchool_1;

// The local small high school ROC/P screen (table RocpLocalSchool): the rows and rules of
// form 95 kept in a table of their own, without the opening warning, the correction reason or a
// report. No catalogue row, menu or form number names it yet; it is registered under
// ROCPLOCALSCHOOL so that a catalogue row is all it takes to offer it.
class frmRocpLocalSchool : public RocpSchoolScreen {
    Q_OBJECT

public:
    explicit frmRocpLocalSchool(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    static void registerScreen();

    ctlRocpLocalSchool_1* ctlRocpLocalSchool_11 = nullptr;
};
