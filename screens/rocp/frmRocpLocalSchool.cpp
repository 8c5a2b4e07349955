/*
 * Sets up a school-level ROC/P entry screen over RocpSchoolScreen, whose shared declaration it
 * takes with its own names, table and page type and two flags changed. The declaration is built on
 * first use and kept.
 */
#include "screens/rocp/frmRocpLocalSchool.h"

#include "screens/rocp/ctlRocpLocalSchool_1.h"
#include "shell/EntryScreens.h"

const tv::EntryScreenDeclaration& frmRocpLocalSchool::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d = schoolDeclaration(
            {QStringLiteral("frmRocpLocalSchool"), QStringLiteral("RocpLocalSchool"),
             QStringLiteral("ctlRocpLocalSchool_11"),
             tv::declaredPage<ctlRocpLocalSchool_1>()});
        d.asksCorrectionReason = false;
        d.keepsNotesWithoutRows = true;
        return d;
    }();
    return declared;
}

void frmRocpLocalSchool::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ROCPLOCALSCHOOL"), tv::EntryScreen::opener<frmRocpLocalSchool>());
}

frmRocpLocalSchool::frmRocpLocalSchool(const clsGlobalParam& context, QWidget* parent)
    : RocpSchoolScreen(formDeclaration(), context, parent),
      ctlRocpLocalSchool_11(static_cast<ctlRocpLocalSchool_1*>(schoolPage()))
{
    // Called here because rsRows and page are ready only once the base constructor has run.
    open();
}
