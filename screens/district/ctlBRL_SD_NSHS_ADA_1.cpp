/*
 * Builds the two-line page of the necessary small high schools in the same way, with lineFields()
 * inside withHeader(). Its column names must match the ones the accessors of the class pass to
 * value().
 */
#include "screens/district/ctlBRL_SD_NSHS_ADA_1.h"

tv::PageLayout ctlBRL_SD_NSHS_ADA_1::layout()
{
    return withHeader(QStringLiteral("ctlBRL_SD_NSHS_ADA_1"), QStringLiteral("Necessary Small High School [E.C. 42280]"),
                      {10800, 3780},
                      lineFields({
                          {"A-1", "Number of FTE Certificated Employees", "NumberOfTeacher", "#0", 6840, 960},
                          {"A-2", "High School ADA", "HIGH_ADA_GRADE9TO12", "#,##0.00", 6825, 1440},
                      }));
}

ctlBRL_SD_NSHS_ADA_1::ctlBRL_SD_NSHS_ADA_1(QWidget* parent) : SmallSchoolPage(layout(), parent) {}
