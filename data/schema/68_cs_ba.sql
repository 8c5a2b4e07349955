-- Charter basic aid supplement, form 50: one row per charter school, fiscal year, period and
-- district of residence, with the residence names as the row was added and the ADA lines A-1..A-6.

CREATE TABLE "CS_BA" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "RES_COUNTY_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "RES_COUNTY_NAME" TEXT,
    "RES_SCHOOL_DISTRICT_NAME" TEXT,
    "ADA_TOT" DOUBLE,
    "ClassADA" DOUBLE,
    "SpEdRegADA" DOUBLE,
    "ClassADASpEd" DOUBLE,
    "ExtyrADA" DOUBLE,
    "ClassADAExtYr" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                 "RES_SCHOOL_DISTRICT_ID")
);
