-- Class size penalties (form 24): four kinds of rows of a district, year and period, told apart
-- by GRADE: 'K' kindergarten and 'O' grades 1-3 class rows (one per full/partial period, average
-- size and fraction in session), 'F' the grades 4-8 totals (pupils enrolled in
-- AVG_CLASS_ENROLL_SIZE, full-time teachers in FRACTION_IN_SESSION), 'S' one excluded necessary
-- small school (SCHOOL_ID the school's code, the figures 0). FULL_PERIOD 0 is the full second
-- period and 1 less than the full second period.
CREATE TABLE "BRL_SD_CSP_NEW" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "GRADE" TEXT(1),
    "FULL_PERIOD" SMALLINT,
    "AVG_CLASS_ENROLL_SIZE" DOUBLE,
    "NO_CLASSES_SIZE" DOUBLE,
    "FRACTION_IN_SESSION" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD",
                 "AVG_CLASS_ENROLL_SIZE", "FRACTION_IN_SESSION")
);
