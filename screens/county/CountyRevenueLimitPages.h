#pragma once

#include "shell/EntryPage.h"

// The pages of the county revenue limit data screen (form 90, table CountyRevenueLimitFormO).

// Page 1, "Additional Funding": A-1 elementary classes of the opportunity school (two decimals),
// enrolments (whole numbers). A-3 is Marbrook's line (county 19) and open only there.
class ctlCountyRevenueLimitFormO_1 : public tv::EntryPage {
    Q_OBJECT

public:
    static constexpr int kMarbrookCounty = 19;

    explicit ctlCountyRevenueLimitFormO_1(QWidget* parent = nullptr);
    static tv::PageLayout layout();

    // The county tested is the current LEA's in the global context, not the one handed in.
    void SetLEAType(const clsGlobalParam& context) override;
};

// Page 2, "Revenues": B-1 to B-5 in whole numbers. B-4 (Tag "A") is open in Annual only; the
// flag rule (Tag "S") finds no control on this page, so the host's flag changes nothing.
class ctlCountyRevenueLimitFormO_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlCountyRevenueLimitFormO_2(QWidget* parent = nullptr);
    static tv::PageLayout layout();

    void SetLEAType(const clsGlobalParam& context, bool flag);
    // The host's layout call: the rules with the flag the host handed over at opening.
    void SetLEAType(const clsGlobalParam& context) override { SetLEAType(context, m_flag); }
    void setLeaFlag(bool flag) { m_flag = flag; }

private:
    bool m_flag = false;
};

// Page 3, "Expenditures": the program does not collect its lines; the page says so and binds
// nothing.
class ctlCountyRevenueLimitFormO_3 : public tv::EntryPage {
    Q_OBJECT

public:
    static constexpr const char* kNotAvailable =
        "This program does not collect the Expenditures lines of the County Revenue Limit Data.";

    explicit ctlCountyRevenueLimitFormO_3(QWidget* parent = nullptr);
    static tv::PageLayout layout();
};
