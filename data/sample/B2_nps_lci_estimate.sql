-- Placements of two districts and the county office of the sample county in P-2 of 2003, with
-- the attendance and funds-transfer figures their NPS/LCI estimate reads, and Cedarbrook Joint
-- Unified's P-1 placements to copy forward. Tallyvane Union High is the worked example (tuition
-- 50,000, related 5,000, ADA 2 + 1 + 0.5 + 0.5, transfer 3,000); Cedarbrook has no P-2
-- attendance row; the county office reads its attendance by district of residence.
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 0, 0, 'Quillfield School', 'NPS-5102', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 2.5, 35000, 3000, 3, 0);
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 0, 1, 'Tidewater Speech Services', 'NPA-2210', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 1.5, 15000, 2000, 2, 0);
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 0, 'Harborlight Academy', 'NPS-4471', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 3, 42000, 4000, 3, 0);
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 0, 'Stonegate Learning Center', 'NPS-3890', -1, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 0.75, 21000, 900, 1, 0);

-- Cedarbrook's P-1 placements: the Harborlight row matches its P-2 row (a copy overwrites it),
-- the other two are new to P-2.
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 1, 57, 72630, 0, 0, 'Harborlight Academy', 'NPS-4471', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 2.75, 39000, 3800, 3, 0);
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 1, 57, 72630, 0, 0, 'Quillfield School', 'NPS-5102', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 1, 14000, 1200, 1, 0);
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 1, 57, 72630, 0, 1, 'Tidewater Speech Services', 'NPA-2210', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 0.5, 0, 2600, 1, 0);

INSERT INTO "FundsTr" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TotNpsLciTrans1", "TotNpsLciTrans2")
    VALUES (2003, 2, 57, 72620, 0, 4310, 3000);
INSERT INTO "FundsTr" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TotNpsLciTrans1", "TotNpsLciTrans2")
    VALUES (2003, 2, 57, 72630, 0, 4250, 2500);
INSERT INTO "FundsTr" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TotNpsLciTrans1", "TotNpsLciTrans2")
    VALUES (2003, 2, 57, 10577, 0, 4100, 1000);

-- Nonpublic-placement ADA of Tallyvane Union High's P-2 attendance and of the county office's
-- two P-2 districts of residence (1.25 in all).
UPDATE "ATT_SD" SET "ELEM_SP_EDU_NONPUB_56836" = 2, "HIGH_SP_EDU_NONPUB_56836" = 1,
    "ELEM_EXT_YEAR_NONPUB_56836" = 0.5, "HIGH_EXT_YEAR_NONPUB_56836" = 0.5
    WHERE "FISCAL_YEAR" = 2003 AND "PERIOD_ID" = 2 AND "COUNTY_ID" = 57 AND "SCHOOL_DISTRICT_ID" = 72620 AND "SCHOOL_ID" = 0;
UPDATE "AttCoeCcSe" SET "NonPublicSchoolsLicensedChildrenInstitutionElementary" = 0.5,
    "NonPublicSchoolsLicensedChildrenInstitutionHigh" = 0.25
    WHERE "FISCAL_YEAR" = 2003 AND "PERIOD_ID" = 2 AND "COUNTY_ID" = 57 AND "SCHOOL_DISTRICT_ID" = 10577 AND "RES_SCHOOL_DISTRICT_ID" = 72630;
UPDATE "AttCoeCcSe" SET "NonPublicSchoolsLicensedChildrenInstitutionElementary" = 0.25,
    "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended" = 0.25
    WHERE "FISCAL_YEAR" = 2003 AND "PERIOD_ID" = 2 AND "COUNTY_ID" = 57 AND "SCHOOL_DISTRICT_ID" = 10577 AND "RES_SCHOOL_DISTRICT_ID" = 72610;
