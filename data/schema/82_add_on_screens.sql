-- ROC/P handicapped adults (form 27): one row per LEA, year and period; SCHOOL_ID is always 0.
-- The column names keep their stored spelling (HADICAPPED).
CREATE TABLE "SE_ROZER_ROCPH" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "ADA_HADICAPPED_PERSONS" DOUBLE,
    "ADA_DEAF_PERSONS" DOUBLE,
    "ADA_ORTHO_HANDICAP" DOUBLE,
    "ADA_TOT" DOUBLE,
    "EXP_HADICAPPED_PERSONS" DOUBLE,
    "EXP_DEAF_PERSONS" DOUBLE,
    "EXP_ORTHO_HANDICAP" DOUBLE,
    "EXP_TOT" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);

-- Charter school additional funding (form 48): the school's pupils eligible for free and
-- reduced-price meals and its English learners, one row per charter school, year and period.
CREATE TABLE "EDS_CS" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "PUPIL_FREE_MEAL" DOUBLE,
    "ENGLISH_LEARNERS" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);
