/*
 * Builds the two-line page of the necessary small elementary schools through lineFields() and
 * withHeader(), keeping the default header positions. The accessors of the class read the boxes by
 * the column names given here.
 */
#include "screens/district/ctlBRL_SD_NSES_ADA_1.h"

tv::PageLayout ctlBRL_SD_NSES_ADA_1::layout()
{
    return withHeader(QStringLiteral("ctlBRL_SD_NSES_ADA_1"), QStringLiteral("Necessary Small Elementary School [E.C. 42280]"),
                      {10800, 2820},
                      lineFields({
                          {"A-1", "Number of FTE Certificated Teachers", "NumberOfTeacher", "0", 6840, 960},
                          {"A-2", "Elementary  ADA", "ELEM_ADA_GRADEK8", "#0.00", 6825, 1440},
                      }));
}

ctlBRL_SD_NSES_ADA_1::ctlBRL_SD_NSES_ADA_1(QWidget* parent) : SmallSchoolPage(layout(), parent) {}
