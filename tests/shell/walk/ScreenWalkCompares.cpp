// The walk's comparisons reach what the track screens store: on forms 41, 45, 49 and 55 (whose
// tracks are columns A to E + member, or rows of the child table SciCsTrack) a save's written
// figures are held to what was typed and shown, track by track, and a fresh opening is compared
// with the walked page; saves the fixed seeds seldom reach (form 102's second bar, a corrected
// period's) are kept here too. Each road is replayed strictly, so a renamed control fails it.
#include "ScreenWalk.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
    const char* what;
    const char* context;
    const char* steps;    // one a line, as the walk prints them
    const char* written;  // a figure the walk must have compared after the save: "<table> <column>[ <track>]"
    bool fresh = true;    // a fresh opening is compared after the save
    const char* modes = "";  // the work modes it is walked in too, ';' between
};

// A screen is walked once in each other work mode: a road to its save is kept there too.
constexpr const char* kBothModes = "mnuReconciliation;mnuFY0";

const CompareCase kCompareCases[] = {
    {"form 41: track B's days, a column B + member", "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL",
     "tab\t\tDays of Operation\t1\n"
     "click\tOption2#0\t\t2\n"
     "pick\tcboTrack#0\tTrack B\t3\n"
     "type\ttxtNumberOfSchDayMT#0\t150\t4\n"
     "click\tcmdRecalculate#0\t\t5\n",
     "ATT_CS_RL BNUMBEROFSCHDAYMT B", true, kBothModes},
    // The Annual row holds days on track C only: the opening shows track A, whose save is refused
    // until its days are typed, and then goes over the stored track C.
    {"form 41: track A's days saved over a stored track C", "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL",
     "click\tcmdEditCheck#0\t\t1\n"
     "type\ttxtNumberOfSchDayMT#0\t117\t2\n"
     "menu\tmnuFile_Save\t\t3\n",
     "ATT_CS_RL ANUMBEROFSCHDAYMT A"},
    {"form 45: a residence row's single-track days", "Jordan Okafor|mnuPeriod_P2|mnuLEA_Charter_Attendance|0|72630|5730011|ATT_CS_BG_U",
     "click\tcmdMoveLast#0\t\t3172369365\n"
     "click\tcmdDelete#0\t\t3842592623\n"
     "click\tcmdMoveLast#0\t\t214085194\n"
     "tab\t\tDays of Operation\t3775104024\n"
     "type\ttxtNumberOfSchDayST#0\t150\t1897133967\n"
     "menu\tmnuFile_SaveAndCheck\t\t3247085819\n",
     "ATT_CS_BG_U NUMBEROFSCHDAYST"},
    {"form 45: track B's days of a multi-track school, a column B + member",
     "Sam Rowanbeck|mnuPeriod_Annual|mnuLEA_Charter_Attendance|0|72640|5730177|ATT_CS_BG_U",
     "tab\t\tDays of Operation\t1\n"
     "pick\tcboTrack#0\tTrack B\t3\n"
     "type\ttxtNumberOfSchDayMT#0\t150\t4\n"
     "click\tcmdRecalculate#0\t\t5\n",
     "ATT_CS_BG_U BNUMBEROFSCHDAYMT B", true, kBothModes},
    {"form 49: track B's days after the first-year answer", "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|3|10577|5730045|AttCsBgCoe",
     "click\tOpt2#0\t\t7\n"
     "tab\t\tDays of Operation\t1\n"
     "click\tOption2#0\t\t2\n"
     "pick\tcboTrack#0\tTrack B\t3\n"
     "type\ttxtNumberOfSchDayMT#0\t150\t4\n"
     "click\tcmdRecalculate#0\t\t5\n",
     "AttCsBgCoe BNUMBEROFSCHDAYMT B", true, kBothModes},
    {"form 55: track B's row of the child table SciCsTrack", "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|4|10577|5730037|SciCs",
     "click\tOpt2#0\t\t9\n"
     "click\tcmdTab#0\t\t9\n"
     "tab\t\tDays of Operation\t1\n"
     "click\tOption2#0\t\t2\n"
     "pick\tcboTrack#0\tTrack B\t3\n"
     "type\ttxtNumberOfSchDayMT#0\t150\t4\n"
     "click\tcmdRecalculate#0\t\t5\n",
     "SciCsTrack NUMBEROFSCHDAYMT B", true, "mnuReconciliation"},
    // Saves the fixed seeds seldom reach, kept: form 102's second bar over a member's allocation
    // row (its rows told by their own keys), and a corrected period's save of form 21.
    {"form 102: the allocation bar's Save of member 72610's row", "Avery Lindqvist|mnuPeriod_P2|mnuSELPA|0|57500|0|InfantFunding",
     "tab\t\tAllocation\t1\n"
     "type\ttxtP2AllocResSpltOp#0\t5\t2\n"
     "click\tcmdRecalculate2#0\t\t3\n",
     "InfantFundingAllocation P2ALLOCRESSPLTOP", false, kBothModes},
    // File > Check/Save on the same page once kept the row unsaved and said the data passed.
    {"form 102: File > Check/Save of member 72610's allocation row", "Avery Lindqvist|mnuPeriod_P2|mnuSELPA|0|57500|0|InfantFunding",
     "tab\t\tAllocation\t1\n"
     "type\ttxtP2AllocResSpltOp#0\t5\t2\n"
     "menu\tmnuFile_SaveAndCheck\t\t3\n",
     "InfantFundingAllocation P2ALLOCRESSPLTOP", false},
    {"form 21 in the corrected P-2", "Avery Lindqvist|mnu_PY_P2|mnuLEA_SD_Attendance|0|72630|0|ATT_SD",
     "type\ttxtELEM_REGSCHL_HOME#0\t326\t2977004696\n"
     "click\tcmdEditCheck#0\t\t3085599103\n",
     "ATT_SD ELEM_REGSCHL_HOME"},
    // Screens whose rows come through Add New's dialogs, which random steps seldom answer so
    // that a row comes (the step's sub-seed answers the dialog): a road to a saved figure in
    // each mode the suite walks them in. A figure typed differs from the stored one and from
    // it one more (the reconciled copy's).
    {"form 24: a K-3 class count", "Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_CSP_NEW",
     "pick\tcboGrade#0\tGrades 1-3\t3798776593\n"
     "pick\tcboFullPeriod#0\tFull Second Period\t3979487983\n"
     "type\ttxt_NO_CLASSES_SIZE#0\t1860.97\t2161257252\n"
     "click\tcmdSave#0\t\t3927642674\n",
     "BRL_SD_CSP_NEW NO_CLASSES_SIZE", false, kBothModes},
    // Form 112's one listed school is Ridgeback High's, whose row is P-2's; the Annual list
    // shows the screen only for districts without a school to add.
    {"form 112: Ridgeback High's teachers", "Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Attendance|5|72620|0|BRL_SD_NSHS_ADA",
     "type\ttxtNumberOfTeacher#0\t7\t1\n"
     "click\tcmdRecalculate#0\t\t3\n",
     "BRL_SD_NSHS_ADA NUMBEROFTEACHER", true, kBothModes},
    {"form 110: Add New's continuation school, its date and teachers",
     "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_NSCHS_ADA|mnuReconciliation",
     "click\tcmdAddNew#0\t\t3\n"
     "type\ttxtDATERAPPROVED#0\t09/15/2003\t2\n"
     "type\ttxtNumberOfTeacher#0\t7\t3\n"
     "click\tcmdRecalculate#0\t\t4\n",
     "BRL_SD_NSCHS_ADA NUMBEROFTEACHER"},
    {"form 47: Add New's district of residence in P-2", "Avery Lindqvist|mnuPeriod_P2|mnuLEA_Charter_Attendance|4|10577|5730037|AttCoeCHCcSe|mnuFY0",
     "click\tcmdAddNew#0\t\t13\n"
     "type\ttxtCountyCommunitySchoolsHigh#0\t7.25\t2\n"
     "click\tcmdRecalculate#0\t\t3\n",
     "AttCoeCHCcSe COUNTYCOMMUNITYSCHOOLSHIGH"},
    {"form 47: Add New's district of residence in Annual",
     "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|4|10577|5730037|AttCoeCHCcSe|mnuReconciliation",
     "click\tcmdAddNew#0\t\t13\n"
     "type\ttxtCountyCommunitySchoolsHigh#0\t7.25\t2\n"
     "click\tcmdRecalculate#0\t\t3\n",
     "AttCoeCHCcSe COUNTYCOMMUNITYSCHOOLSHIGH"},
    {"form 100: Add New's school, a student's claim", "Avery Lindqvist|mnuPeriod_Annual|mnuSELPA|0|57500|0|SeCostPool|mnuFY0",
     "click\tcmdAddNew#0\t\t1\n"
     // Without its zeros: the box read "6_/3_/1998" as no date while the save stored 3 June,
     // which the walk took for a figure changed unseen.
     "type\ttxtStudentBirthDate#0\t6/3/1998\t2\n"
     "type\ttxtStudentPlacementDate#0\t10/15/2003\t3\n"
     "type\ttxtTOLMERAStudentID#0\tMV0000000210\t4\n"
     "type\ttxtTotalNonPubSinglePlace#0\t41250.5\t5\n"
     "click\tcmdRecalculate#0\t\t6\n",
     "SeCostPool TOTALNONPUBSINGLEPLACE", true, "mnuReconciliation"},
};

// Each kept road in each mode it is walked in.
QList<QPair<const CompareCase*, walk::Context>> keptRoads()
{
    QList<QPair<const CompareCase*, walk::Context>> roads;
    for (const CompareCase& k : kCompareCases) {
        walk::Context c = walk::Context::fromText(QLatin1String(k.context));
        roads.append({&k, c});
        for (const QString& mode : QString::fromLatin1(k.modes).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            c.mode = mode;
            roads.append({&k, c});
        }
    }
    return roads;
}

TEST(ScreenWalkCompares, WrittenTracksAndAFreshOpeningOnTheTrackScreens)
{
    walk::Options strict;
    strict.strict = true;
    for (const auto& [road, c] : keptRoads()) {
        const CompareCase& k = *road;
        SCOPED_TRACE(c.mode.isEmpty() ? std::string(k.what) : k.what + (" in " + c.mode.toStdString()));
        const QList<walk::Step> steps = walk::Step::listFromText(QString::fromUtf8(k.steps));
        const walk::Outcome o = walk::replay(c, steps, strict);
        EXPECT_FALSE(o.failed()) << o.describe(c, 0).toStdString();
        bool written = false, fresh = false;
        for (const QString& line : o.log.split(QLatin1Char('\n'))) {
            written = written || (line.startsWith(QLatin1String("WROTE ")) && line.contains(QLatin1String(k.written)));
            // "FRESH <n> controls compared after Save": a copy turned to the row, its controls compared.
            fresh = fresh || (line.startsWith(QLatin1String("FRESH ")) && line.section(QLatin1Char(' '), 1, 1).toInt() > 0 &&
                              line.endsWith(QLatin1String(" after Save")));
        }
        EXPECT_TRUE(written) << "the save's " << k.written << " was not compared:\n" << o.log.toStdString();
        EXPECT_TRUE(c.mode.isEmpty() || o.log.contains(QStringLiteral("MODE %1 entered").arg(c.mode))) << "not walked in " << c.mode.toStdString();
        EXPECT_TRUE(fresh || !k.fresh) << "no fresh opening was compared after the save:\n" << o.log.toStdString();
    }
}

// Each screen's one walk in a work mode where it seldom saves a typed figure: a seed that does
// (of the suite's length, where one does), kept. A walk that no longer stores a typed figure fails, so that the
// reach of the walks in every mode cannot go unnoticed.
struct ReachWalk {
    const char* context;
    quint32 seed;
    int steps = 30;
};

const ReachWalk kReachWalks[] = {
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_SD_Attendance|0|72630|0|ATT_SD_BS|mnuReconciliation", 4},
    {"Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_NSCHS_ADA|mnuFY0", 1},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_NSES_ADA|mnuReconciliation", 1},
    {"Avery Lindqvist|mnuPeriod_P2|mnuLEA_Charter_Attendance|0|72630|5730011|CS_BA|mnuFY0", 4},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|0|72630|5730011|CS_BA|mnuReconciliation", 4},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_COE_Attendance|0|10577|0|RocpDistrict|mnuReconciliation", 1},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_COE_Attendance|0|10577|0|ROCPSCHOOL|mnuReconciliation", 6},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_COE_Revenue|0|10577|0|ROCPSCHOOLREVLOCAL|mnuReconciliation", 6},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuSELPA|0|57500|0|SelpaADAAlloc|mnuReconciliation", 1},
    {"Avery Lindqvist|mnuPeriod_P2|mnuSELPA|0|57500|0|SeSNF|mnuFY0", 1},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuSELPA|0|57500|0|SeSNF|mnuReconciliation", 1},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuTAX_SD|0|10577|0|Tax|mnuReconciliation", 3},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_SD_Attendance|0|72630|0|ATT_SD_SUPP|mnuReconciliation", 10, 60},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuSELPA|0|57500|0|SeNpsLci|mnuReconciliation", 17, 60},
};

TEST(ScreenWalkCompares, KeptSeedsSaveATypedFigureInTheWorkModes)
{
    QList<walk::Walk> walks;
    for (const ReachWalk& r : kReachWalks)
        walks.append({{walk::Context::fromText(QLatin1String(r.context))}, r.seed, r.steps});
    const QList<walk::Outcome> outcomes = walk::runSeeds(walks, 6);
    for (int i = 0; i < int(walks.size()); ++i) {
        const walk::Outcome& o = outcomes[i];
        const walk::Context& c = walks[i].contexts.first();
        SCOPED_TRACE(kReachWalks[i].context);
        EXPECT_FALSE(o.failed()) << o.describe(c, walks[i].seed).toStdString();
        EXPECT_TRUE(o.log.contains(QStringLiteral("MODE %1 entered").arg(c.mode))) << "not walked in " << c.mode.toStdString();
        EXPECT_TRUE(o.log.startsWith(QLatin1String("WROTE ")) || o.log.contains(QLatin1String("\nWROTE ")))
            << "no save stored a typed figure:\n" << o.log.toStdString();
    }
}

} // namespace

QSet<QString> walk::keptSaves()
{
    QSet<QString> saved;
    const auto add = [&saved](const walk::Context& c) { saved.insert(screenInMode(c)); };
    for (const auto& road : keptRoads())
        add(road.second);
    for (const ReachWalk& r : kReachWalks)
        add(walk::Context::fromText(QLatin1String(r.context)));
    return saved;
}
