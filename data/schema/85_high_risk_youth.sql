-- High-risk youth education and public safety program (form 212): one row per county office or
-- district, year and period with the days and hours of first-time offenders (FT, lines A-1 to
-- A-5) and of transitioning youth (TY, lines B-1 to B-5).
CREATE TABLE "HighRiskYouth" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "NumberOfSchDaysFT" DOUBLE,
    "SuppAcademicHoursFT" DOUBLE,
    "NonAcademicHoursInsDaysFT" DOUBLE,
    "NonAcademicHoursNonInsDaysFT" DOUBLE,
    "DaysOfEnrollmentFT" DOUBLE,
    "NumberOfSchDaysTY" DOUBLE,
    "SuppAcademicHoursTY" DOUBLE,
    "NonAcademicHoursInsDaysTY" DOUBLE,
    "NonAcademicHoursNonInsDaysTY" DOUBLE,
    "DaysOfEnrollmentTY" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);
