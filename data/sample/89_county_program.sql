-- Charter county-program attendance (form 55), 2003 P-2: the county office's Tallyvane County
-- Community Charter (charter type 1, which the form is entered for) runs three tracks; it answers
-- the cease-operation question Yes, as tracks outside Annual need.
INSERT INTO "SciCs" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", "ClassCountySchoolTuitionFundElementary", "ClassCountySchoolTuitionFundHigh", "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1", "MandatoryExpelledPupilsHigh", "ROCPHigh", "ADAIncludedROCPHigh", "GradesKto12CoreInstructionElementary", "GradesKto12CoreInstructionHigh", "ELEM_SUPPL_INS_HR_TOT", "Dater", "OptionDay", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 5730037, 12.5, 30.25, 10, 28.5, 1.75, 4, 2.5, 6.75, 1.25, 1200, 2450, 860, '2003-09-02', 1, 1, 5501);
INSERT INTO "SciCsTrack" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TrackNumber", "NumberOfSchDayST", "NumberOfSchDayMT", "CtySchlTutFund", "ClassCtySchlTutFund", "CommSchlProbation", "ClassCommSchlProbation", "CDSMandExp", "ROCP", "ArvWorksROCP", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 5730037, 1, 0, 163, 163, 150, 120, 120, 163, 175, 175, 5511),
           (2003, 2, 57, 10577, 5730037, 2, 0, 164, 164, 151, 121, 121, 164, 176, 176, 5512),
           (2003, 2, 57, 10577, 5730037, 3, 0, 162, 162, 149, 119, 119, 162, 174, 174, 5513);
