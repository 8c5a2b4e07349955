-- The sample SELPA's AB 602 estimate of 2003 P-1 as its last run left it: the four attendance
-- figures, their total in A1, the funding adjustments, the eight proration factors and the
-- sample component's one result (A2 = A1 x A27).
INSERT INTO "AB602" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SA1", "SA2",
    "SA3", "SA4", "A1", "A2", "A21", "A22", "A23", "A27", "A35", "A44", "A50", "A57", "A60", "A67", "A70")
    VALUES (2003, 1, 57, 57500, 0, 10250.5, 312.25, 140, -12.75, 10690, 10583.1, 84500, 215300, 1200.5,
    0.99, 1, 0.875, 0.95, 0.5, 0.975, 0.9125, 0.8);
