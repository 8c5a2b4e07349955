-- Small high school ROC/P ADA and service allocation (form 95): one row per LEA, fiscal year,
-- period, small high school, ROC/P and participating district, with the names shown when the row
-- was added and the four figures A-1 to A-4.

CREATE TABLE "RocpSchool" (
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
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT")
);
