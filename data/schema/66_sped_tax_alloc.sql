-- Special-education tax allocation (form 89): the share of the county's special-education
-- property tax that a county office gives each SELPA administrative unit of its county.
-- SCHOOL_ID and RES_SCHOOL_DISTRICT_ID are the SELPA unit's codes in qor_leas.
CREATE TABLE "SpEdTaxAlloc" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "ResSchoolDistName" TEXT(100),
    "TaxPer" DOUBLE,
    "TaxAmount" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_SCHOOL_DISTRICT_ID")
);
