#include "EveryWindow.h"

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
#include "platform/Twips.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmRevReport.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmFormNote.h"
#include "shell/frmNewUser.h"
#include "shell/frmReconciliation.h"
#include "shell/frmRestoreBackup.h"
#include "shell/frmSearch.h"
#include "shell/frmStatus.h"
#include "printing/ReportRenderer.h"
#include "core/PromptService.h"
#include "support/ScreenFixture.h"
#include "support/UserSteps.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <exception>
#include <type_traits>
#include <memory>

namespace shelltest {

namespace {

// As the prompt service shows a dialog: as wide as its title needs where that is wider than its
// layout.
void prepareAsTheServiceDoes(QDialog& dialog)
{
    dialog.ensurePolished();
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    tv::keepTitleWhole(dialog);
}

// Shows each page of an entry screen host in turn.
void lookAtEachPage(tv::EntryScreen& screen, const QString& name, const EveryWindowTest::Look& look)
{
    look(screen, name);
    for (int page = 2; page <= screen.tabStrip()->PageCount(); ++page) {
        screen.tabStrip()->ShowPage(page);
        tvtest::settle();
        look(screen, name + QStringLiteral(" page %1").arg(page));
    }
    screen.tabStrip()->ShowPage(1);
    tvtest::settle();
}

// Widens a window by half, as a user drags its edge; pages lay their captions out anew.
void widen(QWidget& window)
{
    window.resize(window.width() * 3 / 2, window.height());
    tvtest::settle();
}

// An entry screen host on each of its pages, as it opens and widened.
void lookAtPages(tv::EntryScreen& screen, const QString& name, const EveryWindowTest::Look& look)
{
    screen.show();
    tvtest::settle();
    lookAtEachPage(screen, name, look);
    widen(screen);
    lookAtEachPage(screen, name + QStringLiteral(" widened"), look);
}

// A window as it opens, then on each further tab of its tab boxes.
template <class Window>
void lookAt(Window& window, const QString& name, const EveryWindowTest::Look& look)
{
    if constexpr (std::is_base_of_v<QDialog, Window>)
        prepareAsTheServiceDoes(window);
    window.show();
    // Under a window manager a dialog is laid out once the manager has mapped it.
    (void)QTest::qWaitForWindowExposed(&window, 1000);
    tvtest::settle();
    look(window, name);
    for (QTabWidget* tabs : window.template findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int first = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == first || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            tvtest::settle();
            look(window, name + QStringLiteral(", tab ") + tabs->tabText(i).remove(QLatin1Char('&')));
        }
        tabs->setCurrentIndex(first);
        tvtest::settle();
    }
}

// A multi-row screen's Add New Record dialog, as Add New opens it (it is cancelled).
void lookAtAddNew(tv::EntryScreen& screen, const QString& name, const EveryWindowTest::Look& look)
{
    auto* add = screen.findChild<QPushButton*>(QStringLiteral("cmdAddNew"));
    if (!add || !add->isVisible() || !add->isEnabled())
        return;
    bool shown = false;
    tv::PromptService& prompts = tv::PromptService::instance();
    auto* scripted = dynamic_cast<tvtest::ScriptedPrompts*>(&prompts);
    if (!scripted)
        return;
    scripted->queueDialog([&](QDialog& dialog) {
        shown = true;
        lookAt(dialog, name + QStringLiteral(", Add New Record"), look);
        return int(QDialog::Rejected);
    });
    add->click();
    tvtest::settle();
    // A screen that asks first (or refuses) leaves the handler queued: it is not for the next one.
    if (!shown)
        scripted->dropQueuedDialogs();
}

} // namespace

// The catalogue's LEA for a form: the first kind that enters it.
tvtest::FormContext contextFor(tv::Connection& c, const QString& catalogueName)
{
    tv::Recordset form = c.query(QStringLiteral("SELECT FORM_NO, FORM_DISPLAY_NAME, COE, SCHD, CHARTER, SELPA, "
                                                "REPORTING_PERIOD FROM ZAV_VELK_FORMS WHERE upper(FORM_NAME) = ?"),
                                 {catalogueName});
    tvtest::FormContext k{72630, QStringLiteral("Cedarbrook Joint Unified"), 2, 0, catalogueName, catalogueName, {}};
    if (form.isEmpty())
        return k;
    form.moveFirst();
    k.formNo = form.value(QStringLiteral("FORM_NO")).toInt();
    k.displayName = form.value(QStringLiteral("FORM_DISPLAY_NAME")).toString();
    if (form.value(QStringLiteral("COE")).toString() == QLatin1String("Y"))
        k = {10577, QStringLiteral("Tallyvane Sample County Office of Education"), 2, k.formNo, catalogueName, k.displayName, {}};
    const QString periods = form.value(QStringLiteral("REPORTING_PERIOD")).toString();
    if (!periods.contains(QLatin1String("P-2")))
        k.period = periods.contains(QLatin1String("Annual")) ? 3 : 1;
    return k;
}

void expectOnItsScreen(QWidget& window, const QString& name)
{
    const QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr) << name.toStdString();
    const QRect room = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    // At 200 % too, where a 1280 x 1024 screen has 640 x 512: a window designed larger opens at
    // that size and scrolls (before, entry screens and the main window stood past its edges).
    EXPECT_LE(frame.width(), room.width()) << name.toStdString() << " opens " << frame.width()
                                           << " pixels wide on a screen of " << room.width();
    EXPECT_LE(frame.height(), room.height()) << name.toStdString() << " opens " << frame.height()
                                             << " pixels high on a screen of " << room.height();
}

void expectEveryControlWithinReach(QWidget& window, const QString& name)
{
    constexpr int kEdgeSlack = 2;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool usable = qobject_cast<QAbstractButton*>(control) || control->focusPolicy() != Qt::NoFocus;
        if (!usable || qobject_cast<QScrollBar*>(control) || !control->isVisibleTo(&window) || !control->isEnabled())
            continue;
        // Up to the window: each part inside the part that holds it, except where a scroll area
        // holds it (scrolling brings it in view); then the scroll area itself must be.
        QRect place = control->rect();
        for (QWidget* w = control; w && w != &window; w = w->parentWidget()) {
            QWidget* holder = w->parentWidget();
            if (!holder)
                break;
            place.translate(w->pos());
            auto* area = qobject_cast<QAbstractScrollArea*>(holder->parentWidget());
            if (area && holder == area->viewport()) {
                place = area->rect();
                w = holder;
                continue;
            }
            // A pixel or two past a frame's edge hides nothing a user needs.
            const QRect room = holder->rect().adjusted(-kEdgeSlack, -kEdgeSlack, kEdgeSlack, kEdgeSlack);
            EXPECT_TRUE(room.contains(place))
                << name.toStdString() << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString() << " stands out of " << holder->objectName().toStdString()
                << " (" << place.x() << "," << place.y() << " " << place.width() << "x" << place.height() << " in "
                << holder->width() << "x" << holder->height() << ")";
            if (!room.contains(place))
                break;
        }
    }
}

void expectNamesWholeWhereRoom(QWidget& window, const QString& name)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QString object = label->objectName();
        // The residence names, and the SELPA's name beside its code on the pages that show one.
        bool pageName = false;
        for (const QWidget* w = label; w && object == QLatin1String("lblCountyName") && !pageName; w = w->parentWidget())
            pageName = qobject_cast<const tv::EntryPage*>(w);
        if (object != QLatin1String("LBLRESCOUNTYNAME") && object != QLatin1String("LBLRESSCHOOLDISTNAME") && !pageName)
            continue;
        if (!label->isVisibleTo(&window) || !label->text().endsWith(QChar(0x2026)))
            continue;
        const std::string id = name.toStdString() + ", " + object.toStdString();
        const QString whole = label->accessibleName();
        EXPECT_TRUE(whole.startsWith(label->text().chopped(1))) << id << ": " << whole.toStdString();
        EXPECT_EQ(label->toolTip(), whole) << id;
        EXPECT_TRUE(label->focusPolicy() & Qt::TabFocus) << id << " is cut and out of the keyboard's reach";
        // The view the name shows in: cut only where the line runs to its right edge.
        QWidget* view = label->parentWidget();
        while (view && !qobject_cast<QAbstractScrollArea*>(view->parentWidget()))
            view = view->parentWidget();
        ASSERT_NE(view, nullptr) << id;
        const int right = label->mapTo(view, QPoint(label->width(), 0)).x();
        const int wholeRight = right - label->width() + label->sizeHint().width() -
                               QFontMetrics(label->font()).horizontalAdvance(label->text()) +
                               QFontMetrics(label->font()).horizontalAdvance(whole);
        // fitted with the canvas's margin of 60 twips after it
        EXPECT_GT(wholeRight + tv::twips::toPixelsX(60, label), view->width()) << id << " is cut to \"" << label->text().toStdString()
                                              << "\" where the view has room for it whole";
    }
}

void takeStoredNames(tv::Connection& c, clsGlobalParam& context)
{
    tv::Recordset lea = c.query(QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME, SCHOOL_NAME FROM qor_leas "
                                               "WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                               "AND SCHOOL_ID = ?"),
                                {context.ReportYear, context.CountyID, context.DistrictID, context.SchoolId});
    if (lea.isEmpty())
        return;
    lea.moveFirst();
    context.CountyName = lea.value(QStringLiteral("COUNTY_NAME")).toString();
    context.DistrictName = lea.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString();
    if (context.SchoolId != 0)
        context.SchoolName = lea.value(QStringLiteral("SCHOOL_NAME")).toString();
}

void EveryWindowTest::giveLeasLongNames()
{
    // Each name keeps its own beginning, so the names of one list still differ where they show.
    const QString tail = QStringLiteral(" of the Upper Millrace Valley, the Larkspur Hollow Foothills and the Cedar Plains");
    for (const char* column : {"COUNTY_NAME", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "SELPA_NAME", "SELPA_AU_NAME"}) {
        m_db->connection().execute(QStringLiteral("UPDATE qor_leas SET %1 = substr(%1 || ?, 1, 90) WHERE %1 <> ''")
                                       .arg(QLatin1String(column)),
                                   {tail});
    }
}

void EveryWindowTest::walkEveryWindow(const Look& look)
{
    tv::twips::overrideDpi(96);
    // The screens opened leave the shared residence pair set: the tests after the walk start without.
    struct Back {
        ~Back()
        {
            tv::twips::overrideDpi(0);
            tv::EntryPage::setResidence(0, 0);
        }
    } back;

    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    for (const char* list : {"mnuLEA_COE_Attendance", "mnuLEA_COE_Revenue", "mnuLEA_COE_Auditor", "mnuLEA_SD_Attendance",
                             "mnuLEA_SD_Revenue", "mnuLEA_Charter_Attendance", "mnuTAX_SD", "mnuSELPA"}) {
        choose(list);
        tvtest::settle();
        look(*main, QStringLiteral("main window, ") + QLatin1String(list));
    }
    const clsGlobalParam context = main->GParam;
    // Correction mode adds its columns to both grids; the period comes back after.
    {
        const QString period = main->menus().isChecked(QStringLiteral("mnuPeriod_P1")) ? QStringLiteral("mnuPeriod_P1")
                               : main->menus().isChecked(QStringLiteral("mnuPeriod_Annual"))
                                   ? QStringLiteral("mnuPeriod_Annual")
                                   : QStringLiteral("mnuPeriod_P2");
        choose("mnuLEA_COE_Attendance");  // corrections are refused while the SELPA list is shown
        choose("mnu_PY_P2");
        EXPECT_TRUE(main->menus().isChecked(QStringLiteral("mnu_PY_P2")));
        for (const char* list : {"mnuLEA_COE_Attendance", "mnuLEA_SD_Attendance", "mnuLEA_Charter_Attendance"}) {
            choose(list);
            tvtest::settle();
            look(*main, QStringLiteral("main window in correction mode, ") + QLatin1String(list));
        }
        main->menus().item(period)->trigger();
        tvtest::settle();
    }

    for (const char* item : {"mnu_CtyLimits", "mnu_CharterLmt", "mnu_DstLimits", "mnu_ROCP", "mnuAB602Report",
                             "mnuNPSLCIEstimateReport", "mnuSNFPrintEstimate", "mnuECPrep", "mnuInfantEntitlementReport"}) {
        frmRevReport dialog(context, QLatin1String(item), main);
        lookAt(dialog, QStringLiteral("report dialog ") + QLatin1String(item), look);
    }

    {
        frmParam screen(context);
        lookAtPages(screen, QStringLiteral("State Parameters"), look);
    }
    {
        frmLeaSelpaParams screen(context);
        lookAt(screen, QStringLiteral("LEA SELPA parameters"), look);
    }
    {
        frmPreload screen(context);
        lookAt(screen, QStringLiteral("preload parameters"), look);
    }
    {
        frmAB602 screen(context);
        lookAt(screen, QStringLiteral("AB 602 parameters"), look);
    }

    {
        // The operation log with lines as long as runs write them.
        frmStatus log;
        log.setLog(QStringLiteral("Reports Printing.. Date & Time: Nov-12-2003 09:05:07\r\n\r\n"
                                  "Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation\r\n\t- ") +
                   tv::noPrintedLayout(QStringLiteral("Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation")) +
                   QStringLiteral("\r\n\tLEA: 10577-5730037 - Print Failed due to Error(s) in Certification Process\r\n"
                                  "\t\tIts status for P-2, FY 2003-04: no records, no date of its last change, no edit "
                                  "check, no export date.\r\n\r\n Print Operation Completed."));
        lookAt(log, QStringLiteral("operation log"), look);
    }
    {
        // The preview of a printed page, as every print without a printer shows it.
        prompts().queueDialog([look](QDialog& preview) {
            lookAt(preview, QStringLiteral("print preview"), look);
            return int(QDialog::Rejected);
        });
        tv::report::ReportOutput::showPreview(frmStatus::printedLog(QStringLiteral("Operation Completed.")), nullptr);
    }
    {
        frmNewUser editor;
        lookAt(editor, QStringLiteral("New User"), look);
        frmFormNote note;
        lookAt(note, QStringLiteral("form note"), look);
        frmCORRECTION_REASON reason(21, true);
        lookAt(reason, QStringLiteral("correction reason"), look);
    }
    // Each kind of Find, with the caption of its code (and name) beside the boxes.
    for (const int type : {0, 1, 2, 12, 13, 14, 16}) {
        frmSearch search(type);
        lookAt(search, QStringLiteral("Find, kind %1").arg(type), look);
    }
    {
        frmTransfer transfer;
        lookAt(transfer, QStringLiteral("transfer"), look);
        transfer.cmdConfigure->click();
        tvtest::settle();
        look(transfer, QStringLiteral("transfer, FTP settings"));
    }
    {
        clsGlobalParam copy = context;
        frmImport importing(copy);
        lookAt(importing, QStringLiteral("import"), look);
        frmExport exporting(copy);
        lookAt(exporting, QStringLiteral("export"), look);
    }
    {
        frmImportAscii ascii;
        lookAt(ascii, QStringLiteral("ASCII import"), look);
        frmUpdateCDS cds;
        lookAt(cds, QStringLiteral("CDS update"), look);
        frmReconciliation reconciliation;
        lookAt(reconciliation, QStringLiteral("reconciliation"), look);
    }
    {
        // With a backup to list.
        const QString database = sharedAdoUtils()->databaseFile();
        EXPECT_TRUE(tv::makeBackup(database, QStringLiteral("before certified import TallyvaneV3_18_2_57")).made);
        frmRestoreBackup restore(database);
        lookAt(restore, QStringLiteral("restore backup"), look);
    }

    walkEntryScreens(*main, look);
}

void EveryWindowTest::walkEntryScreens(frmMain& main, const Look& look)
{
    for (const QString& name : tv::registeredEntryScreens()) {
        clsGlobalParam context = tvtest::sampleFormContext(contextFor(m_db->connection(), name));
        takeStoredNames(m_db->connection(), context);
        lookAtEntryScreen(main, name, context, look);
    }
}

namespace {

// Where the sample holds a row of each such screen (the walk meets most of them empty).
struct OnARow {
    const char* form;  // catalogue name, or the screen that another opens
    int district;
    int school;
    int period;
    bool launched = false;
};
const OnARow kOnARow[] = {
    {"ATTCOECHCCSE", 10577, 5730037, 1},
    {"ATTCOECCSE", 10577, 0, 1},
    {"ATT_SD_BS", 72630, 0, 2},
    {"ATT_SD_SUPP", 72630, 0, 2},
    {"CS_BA", 73010, 5800019, 2},
    // The days-of-operation pages where their track modes take input.
    {"ATT_CS_RL", 72610, 5730029, 3},
    {"ATT_CS_BG_U", 72630, 5730011, 3},
    {"ATTCSBGCOE", 10577, 5730037, 3},
    {"SCICS", 10577, 5730037, 2},
    {"frmAttCoeBgADA", 10577, 5730037, 2, true},
    {"frmAeCoe", 10577, 0, 1, true},
};

} // namespace

void EveryWindowTest::walkScreensOnARow(const Look& look)
{
    frmMain* main = frmMain::instance();
    ASSERT_NE(main, nullptr) << "the walk over every window comes first";
    for (const OnARow& s : kOnARow) {
        const QString name = QLatin1String(s.form);
        clsGlobalParam context = tvtest::sampleFormContext(contextFor(m_db->connection(), name));
        context.DistrictID = s.district;
        context.SchoolId = s.school;
        context.ReportPeriod = s.period;
        context.PeriodText = s.period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(s.period);
        takeStoredNames(m_db->connection(), context);
        const Look onARow = [&](QWidget& window, const QString& shown) {
            const QString title = shown + QStringLiteral(" on a row");
            tvtest::picture(window, title);
            look(window, title);
        };
        if (s.launched)
            lookAtLaunchedScreen(*main, name, context, onARow);
        else
            lookAtEntryScreen(*main, name, context, onARow);
    }
}

void EveryWindowTest::lookAtEntryScreen(frmMain& main, const QString& name, clsGlobalParam screenContext,
                                        const Look& look)
{
    gGlobalParam = screenContext;
    lookAtOpened(name, [&] { tv::openEntryScreen(name, screenContext, &main); }, look);
}

void EveryWindowTest::lookAtLaunchedScreen(frmMain& main, const QString& target, const clsGlobalParam& screenContext,
                                           const Look& look)
{
    gGlobalParam = screenContext;
    tv::LaunchContext launch;
    launch.parent = &main;
    lookAtOpened(target, [&] { tv::openLaunchTarget(target, launch); }, look);
}

void EveryWindowTest::lookAtOpened(const QString& name, const std::function<void()>& open, const Look& look)
{
    // The host as the main window opens it, with its own rules and its pages on the strip.
    const std::shared_ptr<Opening> opening = m_opening;
    opening->name = name;
    opening->opened = false;
    if (!opening->queued) {
        opening->queued = true;
        prompts().queueDialog([opening, look](QDialog& dialog) {
            opening->opened = true;
            opening->queued = false;
            const QString title = QStringLiteral("form ") + opening->name;
            if (auto* screen = qobject_cast<tv::EntryScreen*>(&dialog)) {
                prepareAsTheServiceDoes(dialog);
                lookAtPages(*screen, title, look);
                lookAtAddNew(*screen, title, look);
            } else {
                lookAt(dialog, title, look);
            }
            return int(QDialog::Rejected);
        });
    }
    const qsizetype told = prompts().asked.size();
    try {
        open();
    } catch (const std::exception& e) {
        ADD_FAILURE() << name.toStdString() << " did not open: " << e.what();
    }
    EXPECT_TRUE(opening->opened || prompts().asked.size() > told) << name.toStdString() << " neither opened nor said why";
}

} // namespace shelltest
