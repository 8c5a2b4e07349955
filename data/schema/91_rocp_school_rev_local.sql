-- ROC/P ADA and small high school service allocation (form 96): one row per entering LEA, year,
-- period, ROC/P (ROP, the ROC/P's SCHOOL_DISTRICT_ID in qor_leas, LEA type 6), participating
-- district (ROP_DISTRICT) and small high school (SCHOOL_ID), with the names looked up when the
-- row was added, the ROC/P's type, the four small high school figures A-2 to A-5 and the
-- district's allocated ROC/P ADA (A-6, the same on every school row of one ROC/P and district).
CREATE TABLE "ROCPSCHOOLREVLOCAL" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "ROP" INTEGER,
    "ROP_DISTRICT" INTEGER,
    "ROCPTYPE" SMALLINT,
    "ROPNAME" TEXT(100),
    "ROPDISTNAME" TEXT(100),
    "HIGHSCHOOL" TEXT(100),
    "PriorYearConcurrentlyEnrolledAnnualROCP" DOUBLE,
    "TotalGrades9to12ADASmallHighSchool" DOUBLE,
    "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool" DOUBLE,
    "NumberROCPCertifiedEmployeesSmallHighSchool" DOUBLE,
    "SDAllocatedROCPADA" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT")
);

-- The ROC/P's total ROC/P ADA (A-1), once per entering LEA, year, period and ROC/P; SCHOOL_ID is
-- always 0. Typed for ROC/P types 1 and 2, the sum of the district allocations for type 3.
CREATE TABLE "RocpSchoolRevLocalAda" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" SMALLINT,
    "ROP" INTEGER,
    "EstAnnualROCPADA" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP")
);
