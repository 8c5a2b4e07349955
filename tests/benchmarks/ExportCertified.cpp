// The sample county office's certified export against a raw VACUUM INTO of the same database:
// the sample's two charter schools, and the county grown to 200 and to 1,000 districts each
// exporting its certified form 21 (real form rows). The key derivation is deliberately slow, so it
// is timed apart and left out of the export figure (the export is run with the smallest derivation
// limits). Prints each ratio beside the goal: at most twice the raw time, and no higher at 1,000
// districts than at 200.
#include "GrownCounty.h"

#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sodium.h>
#include <vector>

namespace {

constexpr int kRepeats = 9;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);

    ExportRun::Context ctx;
    ctx.countyId = 57;
    ctx.districtId = 10577;
    ctx.logonUserGroup = 2;
    ctx.reportYear = 2003;
    ctx.reportPeriod = 2;
    ctx.username = "Avery Lindqvist";
    ExportRun::Request request;
    request.leas = {{"72610", "5730029", "", "", "57", "NO", "4", "", "", "1"},
                    {"10577", "5730037", "", "", "57", "NO", "4", "", "", "1"}};
    request.programs = {{"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U", "4"}};
    request.programExportType = 3;

    const auto measure = [&](const ExportRun::Request& req, double& oursMs, double& rawMs) {
        std::vector<double> ours, raw;
        for (int i = 0; i < kRepeats; ++i) {
            QElapsedTimer t;
            const QString rawCopy = database.folder() + "/raw.db";
            QFile::remove(rawCopy);
            t.start();
            db.execute("VACUUM INTO ?", {rawCopy});
            raw.push_back(t.nsecsElapsed() / 1e6);

            ExportRun run(db, ctx, folder, "WQX");
            int tick = 0;
            run.clock = [&] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0, 0)).addSecs(i * 10 + tick++); };
            run.kdfLimits = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
            t.start();
            const ExportRun::Result r = run.run(req);
            ours.push_back(t.nsecsElapsed() / 1e6);
            if (!r.exported)
                return false;
            QFile::remove(QDir(folder).filePath(r.fileName));
        }
        oursMs = median(ours);
        rawMs = median(raw);
        return true;
    };
    double oursMs = 0, rawMs = 0;
    if (!measure(request, oursMs, rawMs)) {
        std::printf("the export wrote no file\n");
        return 1;
    }
    const double ratio = oursMs / rawMs;
    std::printf("county office export of the sample county: %.1f ms; raw VACUUM INTO: %.1f ms; ratio %.2f (goal: at "
                "most 2.0)\n",
                oursMs, rawMs, ratio);
    bench::growCounty(db, 1000);
    double grownRatio[2] = {0, 0};
    int at = 0;
    for (int leas : {200, 1000}) {
        if (!measure(bench::grownRequest(leas), oursMs, rawMs)) {
            std::printf("the export wrote no file\n");
            return 1;
        }
        grownRatio[at++] = oursMs / rawMs;
        std::printf("county office export of form 21 of %d districts: %.1f ms; raw VACUUM INTO: %.1f ms; ratio %.2f "
                    "(goal: at most 2.0)\n",
                    leas, oursMs, rawMs, oursMs / rawMs);
    }
    std::printf("ratio at 1,000 districts %.2f, at 200 %.2f (goal: no higher at 1,000)\n", grownRatio[1], grownRatio[0]);
    std::vector<double> kdf;
    QFile plain(database.folder() + "/one.bin");
    plain.open(QIODevice::WriteOnly);
    plain.write("x");
    plain.close();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        ExchangeFile::seal(plain.fileName(), database.folder() + "/one.sealed", "WQX");
        kdf.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("key derivation (Argon2id, the limits new files are written with): %.1f ms\n", median(kdf));
    return ratio <= 2.0 && grownRatio[1] <= 2.0 ? 0 : 1;
}
