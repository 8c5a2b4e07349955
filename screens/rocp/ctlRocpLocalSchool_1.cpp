#include "screens/rocp/ctlRocpLocalSchool_1.h"

tv::PageLayout ctlRocpLocalSchool_1::layout()
{
    // The boxes stand 60 twips below their captions.
    return schoolLayout(QStringLiteral("ctlRocpLocalSchool_1"), {6840, 60, true});
}

ctlRocpLocalSchool_1::ctlRocpLocalSchool_1(QWidget* parent) : RocpSchoolPage(layout(), parent) {}
