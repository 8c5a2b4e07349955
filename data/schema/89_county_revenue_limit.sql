-- County revenue limit data (form 90): one row per county office, year and period; SCHOOL_ID is
-- always 0. Pages 1 ("Additional Funding") and 2 ("Revenues") are kept here; the columns of the
-- "Expenditures" page are not collected by this program. ApprovedWaiverAmount holds the number of
-- community day schools, whatever its name says.
CREATE TABLE "CountyRevenueLimitFormO" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "NumberOfElementaryClass" DOUBLE,
    "PELRACOE" DOUBLE,
    "MbPELRACOE" DOUBLE,
    "ReceiptsCountyBoardSupervisors" DOUBLE,
    "FederalCategoricalAidOtherThanSpecialEducation" DOUBLE,
    "ApprovedWaiverAmount" DOUBLE,
    "DaysofOperation" DOUBLE,
    "AppPgmCapHrs" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);
