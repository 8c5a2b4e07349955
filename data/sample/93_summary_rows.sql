-- Charter revenue-limit attendance (form 41) for P-2 2003 of Riverstone Academy Charter of
-- Larkspur Hollow Elementary (a K-8 school), the sample's revenue-limit charter school: single
-- track, the cease-operation answer No, so no days of operation. Bright
-- Meadow Charter, a block-grant charter (type 2, funding D), enters no form 41.

INSERT INTO "ATT_CS_RL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "Dater", "OptionDay",
    "ELEM_REGSCHL_KINDER", "AdaClassEK", "ELEM_REGSCHL_GRADE1TO3", "AdaClassE1to3", "ELEM_REGSCHL_GRADE4TO6",
    "ELEM_REGSCHL_GRADE7TO8", "ELEM_ADA_TOT", "ClassTotElem", "ELEM_GRADE1TO12_CUM_ENROLL", "SpDayElem",
    "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUPPL_INS_HR_TOT", "NumberOfSchDayST", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 2, 57, 72610, 5730029, NULL, 0, 22.5, 20, 61.25, 55.5, 48, 30.75, 162.5, 75.5, 171, 1.5, 1200, 1200, 0, 0, 0);

-- County community school and special-education ADA (form 23) of the county office for P-2 2003:
-- pupils of two districts of residence.
INSERT INTO "AttCoeCcSe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "CountyCommunitySchoolsElemantary",
    "CountyCommunitySchoolsHigh", "SpecialDayClassElementary", "TotalADAElementary", "TotalADAHigh", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57, 72630, 'Tallyvane Sample', 'Cedarbrook Joint Unified', 6.5, 14.25, 2, 8.5, 14.25, 0);
INSERT INTO "AttCoeCcSe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "CountyCommunitySchoolsElemantary",
    "CountyCommunitySchoolsHigh", "SpecialDayClassElementary", "TotalADAElementary", "TotalADAHigh", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57, 72610, 'Tallyvane Sample', 'Larkspur Hollow Elementary', 3, NULL, NULL, 3, 0, 0);

-- Miscellaneous funds (form 30) of the county office for P-2 2003, for two districts of residence.
INSERT INTO "TaxMisc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "RoyaltiesBonuses", "FederalStateCountyLieuofTaxe", "Total", "ResCountyName",
    "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57, 72620, 820, 75, 895, 'Tallyvane Sample', 'Tallyvane Union High', 'HIGH', 0);
INSERT INTO "TaxMisc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "RoyaltiesBonuses", "FederalStateCountyLieuofTaxe", "Total", "ResCountyName",
    "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57, 72640, 1210, 0, 1210, 'Tallyvane Sample', 'Millrace Valley Unified', 'UNIFIED', 0);
