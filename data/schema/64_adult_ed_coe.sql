-- Adult-education ADA of a county office by district of residence; its rows count towards the
-- certificate number and status row of the county-office attendance form (26). The residence
-- names are copied from qor_leas when a row is added.
CREATE TABLE "AeCoe" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "RES_COUNTY_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "ResCountyName" TEXT(50),
    "ResSchoolDistName" TEXT(100),
    "ADA" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                 "RES_SCHOOL_DISTRICT_ID")
);
