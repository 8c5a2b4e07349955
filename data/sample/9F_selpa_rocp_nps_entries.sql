-- Entry rows of P-2 2003 for the SELPA ADA allocation (form 88), the ROC/P ADA by district
-- (form 93) and the nonpublic placements (form 101), naming LEAs, providers and institutions that
-- the sample's masters hold.
INSERT INTO "SelpaADAAlloc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_SCHOOL_DISTRICT_ID", "ResSchoolDistName", "AttCOE", "AttCOEOP", "DistADA", "ADAAdjust", "Total", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57500, 'Tallyvane Sample SELPA', 100.25, 20.5, 30, 5.75, 156.5, 0);

INSERT INTO "RocpDistrict" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "AllocatedADA", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 0, 57902, 72630, 'Cedar Valley Joint ROP', 'Cedarbrook Joint Unified', 14.5, 0);
INSERT INTO "RocpDistrict" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "AllocatedADA", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', 22, 0);

INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 2, 57, 57500, 0, 0, 'Harborlight Academy', 'NPS-4471', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 3.5, 42000, 6100, 4, 0);
INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY")
    VALUES (2003, 2, 57, 57500, 0, 1, 'Tidewater Speech Services', 'NPA-2210', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 1.25, 0, 8800, 2, 0);
