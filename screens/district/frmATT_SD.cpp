/*
 * Declares the district attendance screen, registers it with its report, and opens it on its rows.
 * The order of the declared pages links the parts: the constructor casts pages by index, and
 * pageEnterable() knows the ROC/P and adult page by its index, 1.
 */
#include "screens/district/frmATT_SD.h"

#include "printing/modReports.h"
#include "screens/district/ctlATT_SD_1.h"
#include "screens/district/ctlATT_SD_2.h"
#include "screens/district/ctlATT_SD_3.h"
#include "screens/district/ctlATT_SD_4.h"
#include "screens/district/rptATT_SD.h"
#include "shell/EntryScreens.h"

const tv::EntryScreenDeclaration& frmATT_SD::formDeclaration()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmATT_SD");
        d.table = QStringLiteral("ATT_SD");
        // Copied from d.table, which must be set before this line.
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        d.dependentForms = {110, 111, 112, 95};
        d.pages = {
            {QStringLiteral("ctlATT_SD_11"), QStringLiteral("Regular Elementary and High School ADA"), 43,
             tv::declaredPage<ctlATT_SD_1>()},
            {QStringLiteral("ctlATT_SD_22"), QStringLiteral("ROC/P and Adult ADA"), 44, tv::declaredPage<ctlATT_SD_2>()},
            {QStringLiteral("ctlATT_SD_33"), QStringLiteral("Supplemental Instruction"), 45, tv::declaredPage<ctlATT_SD_3>()},
            {QStringLiteral("ctlATT_SD_44"), QStringLiteral("Other"), 97, tv::declaredPage<ctlATT_SD_4>()},
        };
        return d;
    }();
    return declared;
}

void frmATT_SD::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATT_SD"), tv::EntryScreen::opener<frmATT_SD>());
    tv::report::registerReportDesigner(QStringLiteral("rptATT_SD"), [] { return std::make_unique<rptATT_SD>(); });
}

// The base class is constructed first, so rows() and page() can be used in the initializers. The
// casts are unchecked: reordering d.pages without changing them would give pointers of the wrong
// type.
frmATT_SD::frmATT_SD(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsATT_SD(rows()),
      ctlATT_SD_11(static_cast<ctlATT_SD_1*>(page(0))), ctlATT_SD_22(static_cast<ctlATT_SD_2*>(page(1))),
      ctlATT_SD_33(static_cast<ctlATT_SD_3*>(page(2))), ctlATT_SD_44(static_cast<ctlATT_SD_4*>(page(3)))
{
    load();
}

// The test applies to the second page only. Grades 0 to 8 make it false, while 0 to 12, 9 to 12 or
// a negative low grade let the page be entered.
bool frmATT_SD::pageEnterable(int index) const
{
    // Page 2 has no open box for a district within kindergarten to grade 8: the focus stays on
    // its entry stop, so the page remains in view.
    return index != 1 || GParam.GradeEditLow < 0 || GParam.GradeEditHigh > 8;
}
