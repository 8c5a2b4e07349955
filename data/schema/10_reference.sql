-- Reference tables: LEA master, forms catalogue, pick lists, component configuration, contacts, tax locations.

-- LEA master: one row per LEA and fiscal year. LEA_TYPE is part of the key because a
-- district can also carry its own SELPA administrative-unit row (LEA type 5).
CREATE TABLE "qor_leas" (
    "FISCAL_YEAR" INTEGER,
    "COUNTY_ID" INTEGER,
    "COUNTY_NAME" TEXT(50),
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_DISTRICT_NAME" TEXT(100),
    "SCHOOL_ID" INTEGER,
    "SCHOOL_NAME" TEXT(100),
    "LEA_TYPE" SMALLINT,
    "STAT_TYPE" TEXT(10),
    "DISTRICT_TYPE" TEXT(20),
    "SCHL_TYPE" TEXT(30),
    "LOWEST_GRADE" SMALLINT,
    "HIGHEST_GRADE" SMALLINT,
    "CHARTER_ID" TEXT(1),
    "CHARTER_NO" INTEGER,
    "CHARTER_TYPE" SMALLINT,
    "CharterFundingType" TEXT(1),
    "CS_BA_CHARTER_FILL_BY_DIST" YESNO,
    "DeniedLEA" INTEGER,
    "AllCharterDistrict" YESNO,
    "SMALL_DISTRICT" YESNO,
    "IS_BASIC_AID" YESNO,
    "IS_BASIC_AID_CHOICE" YESNO,
    "MigrantPopulation" YESNO,
    "EXCEPTION_COURTORDER" YESNO,
    "EXCEPTION_ATT_SUPP" YESNO,
    "EXCEPTION_ATT_SUPP_LIST" YESNO,
    "EXCEPTION_SD_2501" YESNO,
    "EXCEPTION_SD_SCH_2501" YESNO,
    "ExceptionAttCoe" YESNO,
    "ExceptionERAF" YESNO,
    "AdultEdCOEParticipation" YESNO,
    "ApprenticeProgram" YESNO,
    "HighRiskYouth" YESNO,
    "taxSlpExp" YESNO,
    "ROCP" INTEGER,
    "ROCP_TYPE" SMALLINT,
    "ROCP_SMALL" SMALLINT,
    "AU_COUNTY" INTEGER,
    "SELPA_NAME" TEXT(100),
    "SELPA_AU_NAME" TEXT(100),
    "SELPA_AU_REGION" TEXT(10),
    "SELPA_DISTRICTREGION" TEXT(10),
    "AllocationProgram" YESNO,
    "InfantProgram" YESNO,
    "NSSELPA" YESNO,
    "selpaTax" YESNO,
    "selpaada" YESNO,
    "SELECTED" TEXT(3),
    "PY_LEA_CORRECTED" TEXT(3),
    PRIMARY KEY ("FISCAL_YEAR", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "LEA_TYPE")
);

-- Forms catalogue. COE/SCHD/CHARTER/SELPA: 'Y' entry screen of that LEA kind, 'S'/'RS'
-- calculated result of the batch, 'Ss1'..'Ss3' SELPA estimate reports, 'N' otherwise.
CREATE TABLE "ZAV_VELK_FORMS" (
    "FORM_NO" INTEGER,
    "FORM_NAME" TEXT(50),
    "FORM_DISPLAY_NAME" TEXT(100),
    "FORM_TITLE1" TEXT(150),
    "CATEGORY" TEXT(2),
    "COE" TEXT(3),
    "SCHD" TEXT(3),
    "CHARTER" TEXT(3),
    "SELPA" TEXT(3),
    "REPORTING_PERIOD" TEXT(30),
    "PROGRAM_TYPE" SMALLINT,
    "SELECTED" TEXT(3),
    "FY_2003" TEXT(1),
    PRIMARY KEY ("FORM_NO")
);

CREATE TABLE "PY_CORRECTION_REASON" (
    "PY_REASON_CODE" SMALLINT,
    "PY_REASON_DESC" TEXT(100),
    PRIMARY KEY ("PY_REASON_CODE")
);

CREATE TABLE "ComponentType" (
    "ComponentTypeID" INTEGER,
    "ComponentTypeName" TEXT(50),
    PRIMARY KEY ("ComponentTypeID")
);

-- No key: two rows of one kind for a year and period are allowed (the first one found wins).
CREATE TABLE "ComponentConfiguration" (
    "ComponentTypeID" INTEGER,
    "Fiscal_Year" INTEGER,
    "Period_ID" INTEGER,
    "ComponentName" TEXT(100)
);

-- id is assigned by the table (an INTEGER primary key is the row id).
CREATE TABLE "CONTACTS" (
    "id" INTEGER,
    "CONTACT" TEXT(50),
    "USER_GROUP" SMALLINT,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "PHONE" TEXT(20),
    "FAX" TEXT(20),
    "EMAIL" TEXT(50),
    "FISCAL_YEAR" INTEGER,
    PRIMARY KEY ("id")
);

-- Tax location tables of the delivered database, only read by the program.
CREATE TABLE "taxcoe" (
    "county_id" INTEGER,
    "loc_county_id" INTEGER,
    "county_name" TEXT(50),
    PRIMARY KEY ("county_id", "loc_county_id")
);

CREATE TABLE "taxcoe1" (
    "county_id" INTEGER,
    "loc_county_id" INTEGER,
    "county_name" TEXT(50),
    PRIMARY KEY ("county_id", "loc_county_id")
);

CREATE TABLE "taxsd2" (
    "county_id" INTEGER,
    "loc_county_id" INTEGER,
    "county_name" TEXT(50),
    PRIMARY KEY ("county_id", "loc_county_id")
);

CREATE TABLE "taxsd" (
    "county_id" INTEGER,
    "loc_county_id" INTEGER,
    "county_name" TEXT(50),
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_DISTRICT_NAME" TEXT(100),
    PRIMARY KEY ("county_id", "loc_county_id", "SCHOOL_DISTRICT_ID")
);
