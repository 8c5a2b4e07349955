-- County-office charter block grant allocation (with form 49): a county-office charter school's
-- block-grant ADA by district of residence, five grade spans each with the classroom-based ADA
-- included in it (lines A-1..A-10). Form 49's certificate number covers these rows too.
CREATE TABLE "AttCsBgCoeAda" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "RES_COUNTY_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "Res_County_Name" TEXT(100),
    "Res_School_District_Name" TEXT(100),
    "KindergartenElementary" DOUBLE,
    "KClassRoomADAElem" DOUBLE,
    "Grades1to3Elementary" DOUBLE,
    "G1to3ClassRoomADAElem" DOUBLE,
    "Grades4to6Elementary" DOUBLE,
    "G4to6ClassRoomADAElem" DOUBLE,
    "Grades7to8Elementary" DOUBLE,
    "G7to8ClassRoomADAElem" DOUBLE,
    "Grades9to12High" DOUBLE,
    "G9to12ClassRoomADAHigh" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                 "RES_SCHOOL_DISTRICT_ID")
);
