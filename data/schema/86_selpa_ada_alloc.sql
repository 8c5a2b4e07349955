-- SELPA ADA allocation (form 88): the county office's own attendance (A-1, A-2) beside what it
-- allocates to each SELPA administrative unit of its county (A-3, A-4) and their total (A-5).
-- SCHOOL_ID and RES_SCHOOL_DISTRICT_ID are the SELPA unit's codes in qor_leas, not the county
-- office's; AttCOE and AttCOEOP hold the same figures on every row of one county office.
CREATE TABLE "SelpaADAAlloc" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "ResSchoolDistName" TEXT(100),
    "AttCOE" DOUBLE,
    "AttCOEOP" DOUBLE,
    "DistADA" DOUBLE,
    "ADAAdjust" DOUBLE,
    "Total" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_SCHOOL_DISTRICT_ID")
);
