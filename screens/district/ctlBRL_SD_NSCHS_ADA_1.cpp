/*
 * Builds the page of the new necessary small continuation high schools from three line
 * descriptions, which lineFields() turns into fields and withHeader() sets under the common school
 * header. The column names given here are the keys that the accessors in the class read by, so
 * both must change together.
 */
#include "screens/district/ctlBRL_SD_NSCHS_ADA_1.h"

tv::PageLayout ctlBRL_SD_NSCHS_ADA_1::layout()
{
    return withHeader(QStringLiteral("ctlBRL_SD_NSCHS_ADA_1"),
                      QStringLiteral("New Necessary Small Continuation High School"), {10800, 4500},
                      lineFields({
                          {"A-1", "Date Approved", "DATERAPPROVED", "", 6840, 960},
                          {"A-2", "Number of FTE Certificated Employees", "NumberOfTeacher", "#,##0; (#,##0)", 6825, 1440},
                          {"A-3", "High School Continuation Education ADA", "HIGH_ADA", "#,##0.00; (#,##0.00)", 6825,
                           1920},
                      }),
                      // The name after the seven-digit code: at its designed 6600 it ran over the code.
                      180, 6240, 7200);
}

ctlBRL_SD_NSCHS_ADA_1::ctlBRL_SD_NSCHS_ADA_1(QWidget* parent) : SmallSchoolPage(layout(), parent) {}
