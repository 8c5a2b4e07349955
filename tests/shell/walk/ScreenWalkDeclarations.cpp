// Each screen's declared writes (ScreenWalkWrites.cpp) held to what the screen writes on the
// sample: every declaration of a screen's own has a road here (a kept step list replayed
// strictly, or a fixed seed) on which the walk passes and the declaration explains a cell the
// screen wrote. A declaration no road comes to, or one the screen no longer writes, fails.
#include "ScreenWalk.h"
#include "ScreenWalkWrites.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Road {
    const char* declared;  // the declarations it comes to, as the walk prints them ("<form> <table> <column>[ by <control>]"), ';' between
    const char* context;
    const char* steps;     // one a line, as the walk prints them; empty: a walk of `seed`
    quint32 seed = 0;
    int length = 0;
};

const Road kRoads[] = {
    {"InfantFunding InfantFundingAllocation *;InfantFunding InfantFundingTransfer *",
     "Casey Whitfield|mnuPeriod_Annual|mnuSELPA|0|57500|0|InfantFunding", "click\tcmdDelete#0\t\t1\n"},
    {"InfantFunding LEA_FORMS_STATUS NUM_ERROR,NUM_WARNING,LAST_EDIT_CHECK_DATE",
     "Avery Lindqvist|mnuPeriod_P1|mnuSELPA|0|57500|0|InfantFunding", "menu\tmnuFile_Save\t\t1\n"},
    {"ROCPLOCAL RocpLocalAda *", "Avery Lindqvist|mnuPeriod_P1|mnuLEA_SD_Revenue|0|72630|0|ROCPLOCAL", "", 1, 40},
    {"ROCPSCHOOLREVLOCAL RocpSchoolRevLocalAda *", "Avery Lindqvist|mnuPeriod_P1|mnuLEA_SD_Revenue|8|72670|0|ROCPSCHOOLREVLOCAL", "", 1, 40},
    // School 5767001's allocation, on its sister school 5767002's row too.
    {"ROCPSCHOOLREVLOCAL ROCPSCHOOLREVLOCAL SDALLOCATEDROCPADA", "Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Revenue|8|72670|0|ROCPSCHOOLREVLOCAL",
     "type\ttxtSDAllocatedROCPADA#0\t-167\t3191507402\n"
     "click\tcmdRecalculate#0\t\t2167403138\n"},
    {"AttCsBgCoe AttCsBgCoeAda *", "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|4|10577|5730037|AttCsBgCoe", "", 1089, 30},
    {"AttCoeCcSe LEA_FORMS_STATUS NUM_ERROR,NUM_WARNING,LAST_EDIT_CHECK_DATE",
     "Avery Lindqvist|mnuPeriod_P2|mnuLEA_COE_Attendance|0|10577|0|AttCoeCcSe", "menu\tmnuFile_Save\t\t1\n"},
    {"AttCoe AttCoe * by cmdAdultEd;AttCoe LEA_FORMS_STATUS NUM_ERROR,NUM_WARNING,LAST_EDIT_CHECK_DATE by cmdAdultEd;AttCoe AeCoe *",
     "Avery Lindqvist|mnuPeriod_P2|mnuLEA_COE_Attendance|0|10577|0|AttCoe",
     "click\tcmdAdultEd#0\t\t1\n"
     "click\tcmdDelete#0\t\t1\n"},
    {"BRL_SD_CSP_NEW BRL_SD_CSP_NEW *", "Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_CSP_NEW", "", 3, 40},
    {"BRL_SD_CSP_NEW BRL_SD_CSP_NEW CERT_KEY", "Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_CSP_NEW", "", 31, 40},
    {"GATE Gate *", "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_COE_Attendance|0|10577|0|GATE", "click\tcmdDelete#0\t\t1\n"},
    // Riverstone's Annual row holds track C only: a refused save, Single Track, days typed, and
    // Check/Save sets track C to 0 (scripts/walk 1 150 41 4 came to it).
    {"ATT_CS_RL ATT_CS_RL * if single-track days above 0 zero every track",
     "Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL",
     "click\tcmdRecalculate#0\t\t607583996\n"
     "click\tOption1#0\t\t2999692087\n"
     "type\ttxtNumberOfSchDayST#0\t117.08\t849050918\n"
     "click\tcmdEditCheck#0\t\t4223673731\n"},
    // Riverstone's P-1 row: the cease answer Yes, track E's days saved, the window closed and
    // opened again, then the answer No and a save: its question named track E, and Yes deleted
    // it (scripts/walk 4 150 41 came to it).
    {"ATT_CS_RL ATT_CS_RL * if the cease answer No in P-1 or P-2 zeroes the tracks",
     "Avery Lindqvist|mnuPeriod_P1|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL",
     "click\tOpDayYes#0\t\t783597031\n"
     "menu\tmnuFile_SaveAndCheck\t\t1854661686\n"
     "click\tOption2#0\t\t92851591\n"
     "pick\tcboTrack#0\tTrack E\t471665231\n"
     "type\ttxtNumberOfSchDayMT#0\t26\t2094817194\n"
     "menu\tmnuFile_Save\t\t2191479711\n"
     "click\tcmdClose#0\t\t761961479\n"
     "click\tOpDayNo#0\t\t3804469545\n"
     "menu\tmnuFile_Save\t\t2158857034\n"},
    // Larch Hollow's prior-year Annual row holds tracks: Single Track, days typed, and Save sets
    // track A to 0 (a fixed seed of the suite's walk came to it).
    {"ATT_CS_BG_U ATT_CS_BG_U * if single-track days above 0 zero every track",
     "Avery Lindqvist|mnu_PY_Annual|mnuLEA_Charter_Attendance|2|72640|5730177|ATT_CS_BG_U", "", 1153, 30},
};

TEST(ScreenWalkDeclarations, EachScreensDeclaredWritesAreWhatItWritesOnTheSample)
{
    // Every declaration of a screen's own (the walk's planted screen holds its own) has a road.
    QSet<QString> roads;
    for (const Road& r : kRoads)
        for (const QString& d : QString::fromUtf8(r.declared).split(QLatin1Char(';')))
            roads.insert(d);
    for (const walk::DeclaredWrite& w : walk::declaredWrites()) {
        const QString form = QLatin1String(w.form);
        if (form == QLatin1String("*") || form == QLatin1String("WalkPlanted"))
            continue;
        EXPECT_TRUE(roads.contains(walk::declarationText(w))) << "no road comes to the declaration " << walk::declarationText(w).toStdString();
    }
    walk::Options strict;
    strict.strict = true;
    for (const Road& r : kRoads) {
        SCOPED_TRACE(r.declared);
        const walk::Context c = walk::Context::fromText(QLatin1String(r.context));
        const QList<walk::Step> steps = walk::Step::listFromText(QString::fromUtf8(r.steps));
        const walk::Outcome o = steps.isEmpty() ? walk::runSeed({c}, r.seed, r.length) : walk::replay(c, steps, strict);
        EXPECT_FALSE(o.failed()) << o.describe(c, r.seed).toStdString();
        QStringList told;
        for (const QString& line : o.log.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("DECLARED ")))
                told += line.mid(9).split(QStringLiteral(", "));
        for (const QString& d : QString::fromUtf8(r.declared).split(QLatin1Char(';'))) {
            EXPECT_TRUE(told.contains(d)) << "the screen's writes did not come to " << d.toStdString() << ":\n" << o.log.toStdString();
        }
    }
}

} // namespace
