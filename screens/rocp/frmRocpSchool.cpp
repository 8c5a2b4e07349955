/*
 * Builds the declaration, registration and constructor of a ROC/P school screen that differs from
 * its base in one point: an opening message chosen by user group. The same registration also ties
 * the report name to its designer.
 */
#include "screens/rocp/frmRocpSchool.h"

#include "printing/modReports.h"
#include "screens/rocp/ctlRocpSchool_1.h"
#include "screens/rocp/rptRocpSchool.h"
#include "shell/EntryScreens.h"

QString frmRocpSchool::openingWarning(int userGroup)
{
    const QString revalidate = QStringLiteral("\r\nyou must revalidate Small High School ROC/P ADA/Service Allocation");
    // The line break in the shared tail puts the second half of the sentence on its own line.
    if (userGroup == 3)
        return QStringLiteral("If you change the Attendance School District data, ") + revalidate;
    if (userGroup == 2)
        return QStringLiteral("If you change the Attendance COE data, ") + revalidate;
    return {};
}

// Returned by value and built on each call, since a shared static would keep the message of the
// first user group.
tv::EntryScreenDeclaration frmRocpSchool::formDeclaration(int userGroup)
{
    tv::EntryScreenDeclaration d = schoolDeclaration(
        {QStringLiteral("frmRocpSchool"), QStringLiteral("RocpSchool"), QStringLiteral("ctlRocpSchool_11"),
         tv::declaredPage<ctlRocpSchool_1>()});
    d.openingMessage = openingWarning(userGroup);
    return d;
}

void frmRocpSchool::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ROCPSCHOOL"), tv::EntryScreen::opener<frmRocpSchool>());
    tv::report::registerReportDesigner(QStringLiteral("rptRocpSchool"), [] { return std::make_unique<rptRocpSchool>(); });
}

frmRocpSchool::frmRocpSchool(const clsGlobalParam& context, QWidget* parent)
    : RocpSchoolScreen(formDeclaration(gGlobalParam.UserGroup), context, parent),
      ctlRocpSchool_11(static_cast<ctlRocpSchool_1*>(schoolPage()))
{
    open();
}
