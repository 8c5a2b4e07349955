// Esc and the close box of every window the program opens beside its entry screens are its
// Cancel or Close: the window goes, or it says why it stays (a question, a refusal). A window with
// no cancel button (the parameter screens, whose Cancel brings the stored values back, and the
// transfer window with its settings folded) leaves Esc to its boxes and stays. Before, the
// Correction Reason window's close box did nothing without a word.
#include "GridsTestSupport.h"

#include "core/DatabaseBackup.h"
#include "core/clsMyAdoUtils.h"
#include "exchange/frmExport.h"
#include "exchange/frmImport.h"
#include "exchange/frmImportAscii.h"
#include "exchange/frmTransfer.h"
#include "exchange/frmUpdateCDS.h"
#include "parameters/frmAB602.h"
#include "parameters/frmLeaSelpaParams.h"
#include "parameters/frmParam.h"
#include "parameters/frmPreload.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmFormNote.h"
#include "shell/frmReconciliation.h"
#include "shell/frmRestoreBackup.h"
#include "shell/frmRevReport.h"
#include "shell/frmSearch.h"
#include "shell/frmStatus.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<QWidget>(const clsGlobalParam&)>;

template <class Window, class... Args>
Make make(Args... args)
{
    return [=](const clsGlobalParam&) { return std::make_unique<Window>(args...); };
}

template <class Window>
Make withContext()
{
    return [](const clsGlobalParam& c) { return std::make_unique<Window>(c); };
}

struct Case {
    const char* name;
    Make open;
    bool escCancels = true;
};

class EscAndTheCloseBox : public shelltest::GridsTest {};

TEST_F(EscAndTheCloseBox, GoOrSayWhyNotInEveryWindow)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    const clsGlobalParam context = main->GParam;
    const QString database = sharedAdoUtils()->databaseFile();
    ASSERT_TRUE(tv::makeBackup(database, QStringLiteral("before certified import TallyvaneV3_18_2_57")).made);
    const Case cases[] = {
        {"report dialog", [](const clsGlobalParam& c) { return std::make_unique<frmRevReport>(c, QStringLiteral("mnu_DstLimits")); }},
        {"State Parameters", withContext<frmParam>(), false},
        {"LEA SELPA parameters", withContext<frmLeaSelpaParams>(), false},
        {"preload parameters", withContext<frmPreload>(), false},
        {"AB 602 parameters", withContext<frmAB602>()},
        {"operation log", make<frmStatus>()},
        {"form note", make<frmFormNote>()},
        {"correction reason from the grid", make<frmCORRECTION_REASON>(21, false)},
        {"correction reason asked at a close", make<frmCORRECTION_REASON>(21, true)},
        {"Find", make<frmSearch>(0)},
        {"transfer", make<frmTransfer>(), false},
        {"import", [](const clsGlobalParam& c) { clsGlobalParam copy = c; return std::make_unique<frmImport>(copy); }},
        {"export", [](const clsGlobalParam& c) { clsGlobalParam copy = c; return std::make_unique<frmExport>(copy); }},
        {"ASCII import", make<frmImportAscii>()},
        {"CDS update", make<frmUpdateCDS>()},
        {"reconciliation", make<frmReconciliation>()},
        {"restore backup", [database](const clsGlobalParam&) { return std::make_unique<frmRestoreBackup>(database); }},
    };
    for (const Case& c : cases) {
        for (const bool esc : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (esc ? ", Esc" : ", close box"));
            prompts().asked.clear();
            prompts().setDefault(tv::PromptButton::No);
            std::unique_ptr<QWidget> window = c.open(context);
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            tvtest::settle();
            if (esc) {
                QWidget* focus = window->focusWidget();
                QTest::keyClick(focus ? focus : window.get(), Qt::Key_Escape);
            } else {
                window->close();  // what the window manager's close sends
            }
            tvtest::settle();
            if (esc && !c.escCancels)
                EXPECT_TRUE(window->isVisible() && prompts().asked.isEmpty()) << "Esc did more than leave the boxes";
            else
                EXPECT_TRUE(!window->isVisible() || !prompts().asked.isEmpty()) << "it stayed without a word";
            window.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
