/*
 * Builds the shared small high school page with this form's own layout values.
 */
#include "screens/rocp/ctlRocpSchool_1.h"

tv::PageLayout ctlRocpSchool_1::layout()
{
    return schoolLayout(QStringLiteral("ctlRocpSchool_1"), {6825, 0, false});
}

ctlRocpSchool_1::ctlRocpSchool_1(QWidget* parent) : RocpSchoolPage(layout(), parent) {}
