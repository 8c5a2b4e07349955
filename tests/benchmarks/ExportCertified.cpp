// The sample county office's certified export against a raw VACUUM INTO of the same database.
// The key derivation is deliberately slow, so it is timed apart and left out of the export
// figure (the export is run with the smallest derivation limits). Prints figures; the ratio
// is checked against 2x, the one bound the export must keep.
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
        const ExportRun::Result r = run.run(request);
        ours.push_back(t.nsecsElapsed() / 1e6);
        if (!r.exported) {
            std::printf("the export wrote no file\n");
            return 1;
        }
        QFile::remove(QDir(folder).filePath(r.fileName));
    }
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
    const double ratio = median(ours) / median(raw);
    std::printf("county office export of the sample county: %.1f ms; raw VACUUM INTO: %.1f ms; ratio %.2f\n",
                median(ours), median(raw), ratio);
    std::printf("key derivation (Argon2id, the limits new files are written with): %.1f ms\n", median(kdf));
    return ratio <= 2.0 ? 0 : 1;
}
