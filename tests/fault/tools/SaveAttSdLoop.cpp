// Saves form 21 of the sample districts again and again through the screen's own commands,
// until it is killed: the kill-loop test's victim. Arguments: the database file, the components
// folder and a seed. Prints "ready" before the first save and "saved <n>" after each command.
#include "core/clsMyAdoUtils.h"
#include "platform/ComponentHost.h"
#include "screens/district/AttSdTestSupport.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

// Returns only for missing arguments (2) or missing components (3); once "ready" is out, nothing
// in the loop ends it.
int main(int argc, char** argv)
{
    // A platform the caller has set is kept; this must come before QApplication, which reads it
    // when built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: SaveAttSdLoop <database> <components folder> <seed>\n");
        return 2;
    }
    gAdoUtils = std::make_unique<clsMyAdoUtils>(QString::fromLocal8Bit(argv[1]));
    gAdoUtils->OpenConn();
    tv::ComponentHost::instance().setComponentsFolder(QString::fromLocal8Bit(argv[2]));
    // Each pass draws twice, screen then command, since the % 6 draw stands left of the &&, so the
    // record count never shifts the sequence a seed gives.
    std::mt19937 random(unsigned(std::atoi(argv[3])));
    tvtest::PromptScope prompts;
    gPeriodSetting = QStringLiteral("2");
    if (!ComponentStatus(2003, 2)) {
        std::fprintf(stderr, "the 2003 P-2 components are not there\n");
        return 3;
    }

    struct Screen {
        clsGlobalParam context;
        std::unique_ptr<frmATT_SD> form;
    };
    std::vector<Screen> screens;
    for (const attsd::District& d : {attsd::kUnified, attsd::kElementary, attsd::kHigh, attsd::kRocpOne}) {
        Screen s{attsd::districtContext(d), nullptr};
        gGlobalParam = s.context;
        s.form = std::make_unique<frmATT_SD>(s.context);
        s.form->show();
        screens.push_back(std::move(s));
    }
    attsd::settle();
    std::printf("ready\n");
    std::fflush(stdout);

    for (long n = 1;; ++n) {
        Screen& s = screens[random() % screens.size()];
        // The four screens share this one global, so it must match the chosen screen before its
        // command runs.
        gGlobalParam = s.context;
        const qsizetype asked = prompts->asked.size();
        if (random() % 6 == 0 && s.form->rsATT_SD.recordCount() > 0) {
            prompts->queue(tv::PromptButton::Yes);
            s.form->cmdDelete_Click();
        } else {
            // The figure moves with n so that neighbouring passes save different values: n = 1
            // gives 1.25, n = 2 gives 2.25, and 5001 is back at 1.25.
            for (tv::EntryPage* page : s.form->pages()) {
                if (tv::MaskNumBox* box = page->numberBox(QStringLiteral("ELEM_REGSCHL_KINDER")))
                    box->setValue(double(n % 5000) + 0.25);
            }
            s.form->cmdRecalculate_Click();
        }
        // Starts at the count taken before the command, so a question is reported once.
        for (qsizetype i = asked; i < prompts->asked.size(); ++i) {
            if (prompts->asked.at(i).text != QLatin1String("Do you really want to delete?"))
                std::fprintf(stderr, "asked: %s\n", qPrintable(prompts->asked.at(i).text));
        }
        // Flushed at once, because SIGKILL discards buffered output; a number that was read
        // belongs to a command that had returned.
        std::printf("saved %ld\n", n);
        std::fflush(stdout);
    }
}
