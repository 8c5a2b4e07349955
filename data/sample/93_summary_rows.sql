-- Charter revenue-limit attendance (form 41) of two charter schools of two districts for P-2 2003:
-- Riverstone Academy Charter of Larkspur Hollow Elementary (a K-8 school) and Bright Meadow Charter
-- of Cedarbrook Joint Unified (with a negative correction and non-resident pupils), and Bright
-- Meadow's P-1 row.

INSERT INTO "ATT_CS_RL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "Dater", "OptionDay",
    "ELEM_REGSCHL_KINDER", "AdaClassEK", "ELEM_REGSCHL_GRADE1TO3", "AdaClassE1to3", "ELEM_REGSCHL_GRADE4TO6",
    "ELEM_REGSCHL_GRADE7TO8", "ELEM_ADA_TOT", "ClassTotElem", "ELEM_GRADE1TO12_CUM_ENROLL", "SpDayElem",
    "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUPPL_INS_HR_TOT", "NumberOfSchDayST", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 2, 57, 72610, 5730029, '', 0, 22.5, 20, 61.25, 55.5, 48, 30.75, 162.5, 75.5, 171, 1.5, 1200, 1200, 180, 0, 0);
INSERT INTO "ATT_CS_RL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "Dater", "OptionDay",
    "ELEM_REGSCHL_KINDER", "AdaClassEK", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE9TO12", "AdaClassH9to12",
    "ELEM_SP_ED_SP_DAY_CLASS", "HIGH_SP_ED_SP_DAY_CLASS", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ClassTotElem", "ClassTotHigh",
    "ELEM_GRADE1TO12_CUM_ENROLL", "HIGH_GRADE1TO12_CUM_ENROLL", "NRES_ELEM_KINDER", "NRES_HIGH_GRADE9TO12",
    "NRES_ELEM_ADA_TOT", "NRES_HIGH_ADA_TOT", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE",
    "ELEM_SUMMERSCHL_VESK_2TO6", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", "NumberOfSchDayST", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730011, '2003-08-25', 0, 15, NULL, 40.5, 210.25, 200, 3.5, -12.5, 59, 197.75, 0, 200,
            62, 230, 4.25, 18.5, 4.25, 18.5, 640, 1450, 96, 736, 1450, 0, 0, 0);
INSERT INTO "ATT_CS_RL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "Dater", "OptionDay",
    "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_GRADE9TO12", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "CERT_KEY")
    VALUES (2003, 1, 57, 72630, 5730011, '2003-08-25', 0, 14, 205, 14, 205, 0);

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
    VALUES (2003, 2, 57, 10577, 0, 57, 72640, 1210.5, 0, 1210.5, 'Tallyvane Sample', 'Millrace Valley Unified', 'UNIFIED', 0);
