-- Forms catalogue. Entry screens carry 'Y' in the column of each LEA kind that enters them,
-- batch results 'S' (or 'RS' for the ROC/P results) in the column of the batch that fills them.

INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (3, 'CatBlkFundEhs', 'Charter School Categorical Block Grant Funding EHS', 'Charter School Categorical Block Grant Funding EHS', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (4, 'BlkFund', 'Charter School Block Grant Funding COE', 'Charter School Block Grant Funding COE', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (5, 'CharterRevenueAdj', 'Charter School Revenue Limit Adjustment Report', 'Charter School Revenue Limit Adjustment Report', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (7, 'BasicAidChoiceCalculation', 'Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation', 'Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (8, 'CatBlkFundCoe', 'Charter School Categorical Block Grant Funding COE', 'Charter School Categorical Block Grant Funding COE', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (9, 'CtySpClass', 'County Special Schools and Classes Report', 'County Special Schools and Classes Report', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (11, 'ADARlR', 'ADA Adjustment Worksheet - Revenue Limit - Resident', 'ADA Adjustment Worksheet - Revenue Limit - Resident', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (12, 'ADARlNR', 'ADA Adjustment Worksheet - Revenue Limit - Non-Resident', 'ADA Adjustment Worksheet - Revenue Limit - Non-Resident', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (13, 'CtyPersSfty', 'County PERS', 'County PERS', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (14, 'CtyLocRev', 'County Office Local Revenue', 'County Office Local Revenue', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (15, 'CtyCDS', 'County Community Day School Funding', 'County Community Day School Funding', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (16, 'CtyBTS', 'County Office Begining Teachers Salary', 'County Office Begining Teachers Salary', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (17, 'CtySuppIns', 'County Supplemental Instructional Hours', 'County Supplemental Instructional Hours', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (18, 'BlkFundEHS', 'Charter School Block Grant Funding EHS', 'Charter School Block Grant Funding EHS', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (19, 'CtyRevLmt', 'County Office Revenue', 'County Office Revenue', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (20, 'HandicappedRocpProcess', 'Handicapped ROCP Calculation', 'Handicapped ROCP Calculation', 'R', 'S', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (21, 'ATT_SD', 'Attendance School District', 'Attendance School District', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (22, 'ATT_SD_BS', 'Court-Ordered Voluntary Pupil Transfer', 'Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Attendance', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (23, 'AttCoeCcSe', 'County Community School and Special Education ADA Allocation', 'County Community School and Special Education ADA by District of Residence', 'A', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (24, 'BRL_SD_CSP_NEW', 'Class Size Penalties SD', 'Class Size Penalties School District', 'A', 'N', 'Y', 'N', 'N', 'P-2', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (25, 'ATT_SD_SUPP', 'Attendance Supplement SD', 'Attendance Supplement School District', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (26, 'AttCoe', 'Attendance COE', 'Attendance County Office of Education', 'A', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (27, 'SE_ROZER_ROCPH', 'Handicapped ROCP', 'ROC/P Handicapped Adults', 'A', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (28, 'GATE', 'Gifted and Talented Education', 'Gifted and Talented Education', 'A', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (29, 'Tax', 'Property Taxes', 'Property Taxes', 'T', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (30, 'TaxMisc', 'Miscellaneous Funds', 'Miscellaneous Funds', 'T', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (31, 'SchA', 'School Districts Participating in a JPA or Single School District ROC/P Funding', 'School Districts Participating in a JPA or Single School District ROC/P Funding', 'R', 'RS', 'RS', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (32, 'RocpAll', 'Regional Occupational Classes/Programs (ROC/P)', 'Regional Occupational Classes/Programs (ROC/P)', 'R', 'RS', 'RS', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (33, 'RocpAllSmall', 'Small Regional Occupational Centers and Programs (ROC/P)', 'Small Regional Occupational Centers and Programs (ROC/P)', 'R', 'RS', 'RS', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (34, 'CatBlkFund', 'Charter School Categorical Block Grant Funding Unified', 'Charter School Categorical Block Grant Funding Unified', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (35, 'AeSd', 'School District Adult Education', 'School District Adult Education', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (36, 'RocpAllSmallSchl', 'Small School Service Allocation', 'Small School Service Allocation', 'R', 'RS', 'RS', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (37, 'AppSummary', 'Apportionment Summary', 'Apportionment Summary', 'R', 'S', 'S', 'S', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (38, 'G48ClsPenalty', 'Grades four through eight Class Size Penalties', 'Grades four through eight Class Size Penalties', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (39, 'GKClsPenaltyO31', 'Kindergarten Class Size Average', 'Kindergarten Class Size Average', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (41, 'ATT_CS_RL', 'Attendance Charter School - Revenue Limit', 'Attendance Charter School - Revenue Limit', 'CA', 'Y', 'N', 'Y', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (42, 'GKPenalty', 'Kindergarten Class Size Penalty', 'Kindergarten Class Size Penalty', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (43, 'G13Penalty', 'Grades one through three Class Size Penalty', 'Grades one through three Class Size Penalty', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (45, 'ATT_CS_BG_U', 'Attendance Charter School - Block Grant', 'Attendance Charter School - Block Grant', 'CA', 'Y', 'N', 'Y', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (47, 'AttCoeCHCcSe', 'Attendance County Operated Charter Schools Program COE', 'Attendance County Operated Charter Schools Program COE', 'CA', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (48, 'EDS_CS', 'Educationally Disadvantaged Pupil Data', 'Educationally Disadvantaged Pupil Data - Charter School', 'CA', 'Y', 'N', 'Y', 'N', 'P-1,P-2', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (49, 'AttCsBgCoe', 'Attendance Charter School Block Grant COE', 'Attendance Charter School Block Grant COE', 'CA', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (50, 'CS_BA', 'Basic Aid Supplement Charter School', 'Basic Aid Supplement Charter School', 'CA', 'Y', 'N', 'Y', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (51, 'WsCsBg', 'Charter School Block Grant Funding Unified', 'Charter School Block Grant Funding Unified', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (52, 'ADAScics', 'ADA Adjustment Worksheet - Charter COE Revenue Limit', 'ADA Adjustment Worksheet - Charter COE Revenue Limit', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (53, 'ADACoe', 'ADA Adjustment Worksheet - Block Grant COE', 'ADA Adjustment Worksheet - Block Grant COE', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (54, 'ADAEhs', 'ADA Adjustment Worksheet - Block Grant - EHS', 'ADA Adjustment Worksheet - Block Grant - EHS', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (55, 'SciCs', 'Attendance COE Charter School - Revenue Limit', 'Attendance COE Charter School - Revenue Limit', 'CA', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (56, 'GateProcess', 'GATE Calculation', 'GATE Calculation', 'R', 'S', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (57, 'ApprenticePgm', 'Apprenticeship Funding Report', 'Apprenticeship Funding Report', 'R', 'S', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (60, 'ADABguR', 'ADA Adjustment Worksheet - Block Grant Unified - Resident', 'ADA Adjustment Worksheet - Block Grant Unified - Resident', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (61, 'DistRevLt', 'School District Revenue Limit', 'School District Revenue Limit', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (62, 'BrlSdRlada', 'School District Revenue Limit ADA', 'School District Revenue Limit ADA', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (63, 'SuppIns', 'School District Supplemental Instruction', 'School District Supplemental Instruction', 'R', 'N', 'S', 'S', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (64, 'BrlSdNschs', 'New Necessary Small Continuation High School Revenue', 'New Necessary Small Continuation High School Revenue', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (66, 'BrlSdNshs', 'School District Necessary Small School Allowance', 'School District Necessary Small School Allowance', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (67, 'DistMeals', 'School District Meals for Needy Pupil', 'School District Meals for Needy Pupil', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (68, 'PersSfty', 'School District PERS and PERS Safety Personnel', 'School District PERS and PERS Safety Personnel', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (69, 'ADABguNR', 'ADA Adjustment Worksheet - Block Grant Unified - Non-Resident', 'ADA Adjustment Worksheet - Block Grant Unified - Non-Resident', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (70, 'FundsTr', 'County Office Funds Transfer', 'County Office Funds Transfer', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (71, 'ADABGCoeAllocation', 'ADA Adjustment Worksheet - Block Grant COE - Allocation', 'ADA Adjustment Worksheet - Block Grant COE - Allocation', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (73, 'CdsSd', 'School District Community Day School Funding', 'School District Community Day School Funding', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (74, 'ADAAttCoeCHCsSe', 'ADA Adjustment Worksheet - County Operated Charter Schools Program', 'ADA Adjustment Worksheet - County Operated Charter Schools Program', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (75, 'InLieuPropTax', 'Local Revenue Detail by District of Residence', 'Local Revenue Detail by District of Residence', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (76, 'DistBTS', 'School District Beginning Teachers Salary', 'School District Beginning Teachers Salary', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (80, 'CrossCtyRevLt', 'Cross-County Revenue Limit ADA', 'Cross-County Revenue Limit ADA by District of Residence', 'R', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (82, 'BAidGAdj', 'School District Basic Aid Guarantee Adjustment', 'School District Basic Aid Guarantee Adjustment', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (88, 'SelpaADAAlloc', 'SELPA ADA Allocation', 'County Office ADA Allocation by SELPA', 'S', 'N', 'N', 'N', 'Y', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (89, 'SpEdTaxAlloc', 'Special Education Tax Allocation', 'Special Education Property Tax Allocation by SELPA', 'T', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (90, 'CountyRevenueLimitFormO', 'County Revenue Limit Data', 'County Revenue Limit Data', 'R', 'Y', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (92, 'DistrictLimitK12', 'District Revenue Limit Adjustment', 'District Revenue Limit Data', 'R', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (93, 'RocpDistrict', 'ROC/P ADA Allocated by District', 'Estimated ROC/P ADA Allocated to Participating Districts', 'A', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (94, 'ROCPLOCAL', 'ROC/P ADA by Participating District', 'ROC/P ADA by Participating District', 'R', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (95, 'ROCPSCHOOL', 'Small High School ROC/P ADA/Service Allocation', 'Small High School ROC/P ADA/Service Allocation', 'A', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (96, 'ROCPSCHOOLREVLOCAL', 'ROC/P and Small High School Allocation', 'Combined ROC/P and Small High School Service Allocation', 'R', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (100, 'SeCostPool', 'Extraordinary Cost Pool Claim', 'Extraordinary Cost Pool Claim for Nonpublic School Placements', 'S', 'N', 'N', 'N', 'Y', 'Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (101, 'SeNpsLci', 'Nonpublic School and Licensed Children''s Institution Placements', 'Nonpublic School and Licensed Children''s Institution Placements', 'S', 'N', 'N', 'N', 'Y', 'P-1,P-2,Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (102, 'InfantFunding', 'Infant Funding', 'SELPA Infant Funding Ages 0-2 Program', 'S', 'N', 'N', 'N', 'Y', 'P-1,P-2,Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (110, 'BRL_SD_NSCHS_ADA', 'New Necessary Small Continuation High School -ADA', 'New Necessary Small Continuation High School - ADA', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (111, 'BRL_SD_NSES_ADA', 'Necessary Small Elementary School - ADA', 'Necessary Small Elementary School - ADA', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (112, 'BRL_SD_NSHS_ADA', 'Necessary Small High School - ADA', 'Necessary Small High School - ADA', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (113, 'SMALL SCHOOL FUNDING MODEL', 'Necessary Small School Funding Model', 'New Necessary Small School Funding Model Selection', 'A', 'N', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (121, 'RevLtAdj', 'School District Revenue Limit Adjustment Report', 'School District Revenue Limit Adjustment Report', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (122, 'DistLoRev', 'School District Local Revenue', 'School District Local Revenue', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (123, 'RevCalc', 'School District Revenue Limit Calculation', 'School District Revenue Limit Calculation', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (212, 'HighRiskYouth', 'High-Risk Youth Education and Public Safety Program', 'High-Risk Youth Education and Public Safety Program', 'A', 'Y', 'Y', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (213, 'HighRiskYouthBP', 'High Risk Youth Education and Public Safety Program', 'High Risk Youth Education and Public Safety Program', 'R', 'S', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (300, 'ADAPenaltyFactorBGU', 'Charter School Days of Operation Adjustment Factor - Block Grant Unified', 'Charter School Days of Operation Adjustment Factor - Block Grant Unified', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (301, 'ADAPenaltyFactorEHS', 'Charter School Days of Operation Adjustment Factor - Block Grant EHS', 'Charter School Days of Operation Adjustment Factor - Block Grant EHS', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (302, 'ADAPenaltyFactorRL', 'Charter School Days of Operation Adjustment Factor - Revenue Limit', 'Charter School Days of Operation Adjustment Factor - Revenue Limit', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (303, 'ADAPenaltyFactorBGCOE', 'Charter School Days of Operation Adjustment Factor - Block Grant COE', 'Charter School Days of Operation Adjustment Factor - Block Grant COE', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (304, 'ADATrackEHS', 'ADA Adjustment Worksheet - Track - Block Grant - EHS', 'ADA Adjustment Worksheet - Track - Block Grant - EHS', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (305, 'ADATrackBGU', 'ADA Adjustment Worksheet - Track - Block Grant Unifed', 'ADA Adjustment Worksheet - Track - Block Grant Unifed', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (306, 'ADATrackRL', 'ADA Adjustment Worksheet - Track - Revenue Limit', 'ADA Adjustment Worksheet - Track - Revenue Limit', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (307, 'ADATrackBGCOE', 'ADA Adjustment Worksheet - Track - Block Grant COE', 'ADA Adjustment Worksheet - Track - Block Grant COE', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (308, 'BlockGrantEHSTrack', 'Charter School Block Grant Funding EHS - Track Adjustment', 'Charter School Block Grant Funding EHS - Track Adjustment', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (309, 'BlockGrantBGUTrack', 'Charter School Block Grant Funding Unified - Track Adjustment', 'Charter School Block Grant Funding Unified - Track Adjustment', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (310, 'BlockGrantBGCOETrack', 'Charter School Block Grant Funding COE - Track Adjustment', 'Charter School Block Grant Funding COE - Track Adjustment', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (311, 'BlockGrantRLTrack', 'Charter School Funding - Revenue Limit - Track', 'Charter School Funding - Revenue Limit - Track', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (312, 'CatBlkFundEhsTrack', 'Charter School Categorical Block Grant Funding EHS - Track Adjustment', 'Charter School Categorical Block Grant Funding EHS - Track Adjustment', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (313, 'CatBlkFundBGUTrack', 'Charter School Categorical Block Grant Funding Unified - Track Adjustment', 'Charter School Categorical Block Grant Funding Unified - Track Adjustment', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (314, 'CatBlkFundRLTrack', 'Charter School Categorical Funding - Revenue Limit - Track', 'Charter School Categorical Funding - Revenue Limit - Track', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (315, 'CatBlkFundBGCOETrack', 'Charter School Categorical Block Grant Funding COE - Track Adjustment', 'Charter School Categorical Block Grant Funding COE - Track Adjustment', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (316, 'CountyAdultEd', 'County Adult Education Funding', 'County Adult Education Funding', 'R', 'S', 'N', 'N', 'N', 'P-1,P-2,Annual', 2, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (317, 'AdaCsBa', 'ADA Adjustment Worksheet - Basic Aid Supplemental', 'ADA Adjustment Worksheet - Basic Aid Supplemental', 'R', 'N', 'N', 'S', 'N', 'P-1,P-2,Annual', 4, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (318, 'BasicAidSupplementCalculation', 'Basic Aid Supplemental Charter School Calculation', 'Basic Aid Supplemental Charter School Calculation', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (319, 'BasicAidSupplementFunding', 'Basic Aid Supplemental Funding', 'Basic Aid Supplemental Funding', 'R', 'N', 'S', 'N', 'N', 'P-1,P-2,Annual', 3, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (400, 'SeSNF', 'Skilled Nursing Facility Placements', 'Skilled Nursing Facility Placements', 'S', 'N', 'N', 'N', 'Y', 'P-1,P-2,Annual', 5, 'No', 'Y');

-- The report rows of the SELPA estimate dialogs: 'S' lists the AB 602 report, 'Ss1' the LEA
-- estimates every SELPA logon prints, 'Ss2' the county-wide ones only the county office prints.
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (1021, 'AB602', 'AB 602', 'AB 602 Special Education Funding Estimate', 'R', 'N', 'N', 'N', 'S', 'P-1,P-2,Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (1022, 'SeNpsLciEstimateReport', 'LEA Detail NPS/LCI Estimate Report', 'Nonpublic School and Licensed Children''s Institution Estimate', 'R', 'N', 'N', 'N', 'Ss1', 'P-1,P-2,Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (1023, 'SeSNFEstimateReport', 'LEA Detail SNF Estimate Report', 'Skilled Nursing Facility Estimate', 'R', 'N', 'N', 'N', 'Ss1', 'P-1,P-2,Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (1024, 'SeNpsLciEstimateReportSummary2', 'SELPA Total NPS/LCI Estimate Report', 'Nonpublic School and Licensed Children''s Institution Estimate - SELPA Total', 'R', 'N', 'N', 'N', 'Ss2', 'P-1,P-2,Annual', 5, 'No', 'Y');
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (1025, 'SeNpsLciReport', 'NPS/LCI Placements of the County', 'Nonpublic School and Licensed Children''s Institution Placements', 'R', 'N', 'N', 'N', 'Ss2', 'P-1,P-2,Annual', 5, 'No', 'Y');
