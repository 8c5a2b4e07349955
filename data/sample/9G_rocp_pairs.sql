-- P-1 2003 rows of the two ROC/P district screens: Tallyvane Union High has a second pair, of the
-- Tallyvane County ROP, whose approved ArvWORKS ADA is not entered yet; the county office reports
-- a pair of its own ROP with its approved total; the high school district's ROC/P ADA by district.
INSERT INTO "RocpLocal" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "EstAnnADA", "ArvWorksADAActual", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', 8.5, 0, 0),
           (2003, 1, 57, 10577, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', 40.25, 2.5, 0);
INSERT INTO "RocpLocalAda" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ArvWORKSAda", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57901, 310.75, 0);
INSERT INTO "RocpDistrict" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "AllocatedADA", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 57902, 72620, 'Cedar Valley Joint ROP', 'Tallyvane Union High', 401.5, 0),
           (2003, 1, 57, 72620, 0, 57902, 72630, 'Cedar Valley Joint ROP', 'Cedarbrook Joint Unified', 95.75, 0);
