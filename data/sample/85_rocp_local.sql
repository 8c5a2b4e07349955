-- Tallyvane Union High takes part in the Cedar Valley Joint ROP (57902), with Cedarbrook Joint
-- Unified beside it; 2003, every period.
INSERT INTO "RocpLocal" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "EstAnnADA", "ArvWorksADAActual", "CERT_KEY")
    SELECT 2003, p.id, 57, 72620, 0, 57902, d.id, r.name, d.name, d.ada, d.arv, 4101
    FROM (SELECT 1 AS id UNION ALL SELECT 2 UNION ALL SELECT 3) p,
         (SELECT 72620 AS id, 'Tallyvane Union High' AS name, 412.75 AS ada, 18.5 AS arv
          UNION ALL SELECT 72630, 'Cedarbrook Joint Unified', 96.2, 3.25) d,
         (SELECT school_district_name AS name FROM qor_leas WHERE school_district_id = 57902 AND fiscal_year = 2003 LIMIT 1) r;
INSERT INTO "RocpLocalAda" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ArvWORKSAda", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 57902, 1234.5, 4102), (2003, 2, 57, 72620, 0, 57902, 1234.5, 4102),
           (2003, 3, 57, 72620, 0, 57902, 1234.5, 4102);
