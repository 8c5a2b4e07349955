-- The local small high school ROC/P rows: the same four figures per ROC/P, participating
-- district and small high school as RocpSchool, kept apart for the local screen.

CREATE TABLE "RocpLocalSchool" (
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
