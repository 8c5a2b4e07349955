-- Nonpublic placements of P-1 2003 for two districts of the sample SELPA (county 57): Millrace
-- Valley Unified (72640) with three school and two agency placements, Larkspur Hollow Elementary
-- (72610) with one of each; a provider that a user added and an institution without a city.
-- Masters beside them: schools of state "av" in lower case, without a state, with an empty state,
-- of another state and one whose name holds an apostrophe; an agency and two institutions.
INSERT INTO "QorNps" ("NpsCode", "NpsName", "NpsAddress", "NpsCity", "NpsState", "NpsZip", "UserAdded") VALUES
    ('NPS-6120', 'Bayview Learning School', '15 HARBOR VIEW DRIVE', 'port alder', 'av', '95503', 0),
    ('NPS-6133', 'Cormorant Point Academy', '4 Gull Road', 'Wrenton', NULL, '95521', 0),
    ('NPS-6140', 'Meadowlark School', '22 Meadow Lane', 'Millrace', '', '95544', 0),
    ('NPS-7001', 'Sierra Crest School', '900 Elm Avenue', 'Reno', 'NV', '89501', 0),
    ('NPS-6150', 'St. Brigid''s Day School', '7 Chapel Street', 'Wrenton', 'AV', '95520', 0),
    ('NPS-6161', 'Thistledown School', '31 Thistle Court', 'Port Alder', 'AV', '95501', -1);
INSERT INTO "QorNpa" ("NpaCode", "NpaName", "UserAdded") VALUES
    ('NPA-2315', 'Brightpath Therapy Group', 0),
    ('NPA-2420', 'Kestrel Hearing Services', -1);
INSERT INTO "QorLci" ("LciLicenseNumber", "LciName", "LciAddress", "LciCity", "LciState", "LciZip", "UserAdded") VALUES
    ('LCI-570077', 'St. Anne''s Home', '12 Fern Lane', NULL, 'AV', '95502', 0),
    ('LCI-570090', 'Harbor House', '3 Dock Street', 'Port Alder', 'AV', '95501', -1);

INSERT INTO "SeNpsLci" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Name", "Code", "UserAddedNpsNpa", "LCIName", "LCIAddress", "LCICity", "LCIState", "LCIZip", "LCILicenseNumber", "UserAddedLci", "SelpaLocation", "ADA", "TuitionCosts", "RelatedCosts", "PupilCount", "CERT_KEY") VALUES
    (2003, 1, 57, 72640, 0, 0, 'Bayview Learning School', 'NPS-6120', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 2.5, 31500, 4200, 3, 0),
    (2003, 1, 57, 72640, 0, 0, 'Thistledown School', 'NPS-6161', -1, 'St. Anne''s Home', '12 Fern Lane', NULL, 'AV', '95502', 'LCI-570077', 0, 57, 1.75, 18250.5, 0, 2, 0),
    (2003, 1, 57, 72640, 0, 0, 'St. Brigid''s Day School', 'NPS-6150', 0, 'Harbor House', '3 Dock Street', 'Port Alder', 'AV', '95501', 'LCI-570090', -1, 57, 4, 52000, 7350.25, 5, 0),
    (2003, 1, 57, 72640, 0, 1, 'Tidewater Speech Services', 'NPA-2210', 0, 'Alder Creek Family Home', '77 Creekside Way', 'Port Alder', 'CA', '95501', 'LCI-570031', 0, 57, 0, 0, 9600, 4, 0),
    (2003, 1, 57, 72640, 0, 1, 'Brightpath Therapy Group', 'NPA-2315', 0, 'St. Anne''s Home', '12 Fern Lane', NULL, 'AV', '95502', 'LCI-570077', 0, 57, 0, 0, 5125, 2, 0),
    (2003, 1, 57, 72610, 0, 0, 'Cormorant Point Academy', 'NPS-6133', 0, 'Harbor House', '3 Dock Street', 'Port Alder', 'AV', '95501', 'LCI-570090', -1, 57, 1, 12800, 1500, 1, 0),
    (2003, 1, 57, 72610, 0, 1, 'Kestrel Hearing Services', 'NPA-2420', -1, 'Harbor House', '3 Dock Street', 'Port Alder', 'AV', '95501', 'LCI-570090', -1, 57, 0, 0, 3300, 1, 0);
