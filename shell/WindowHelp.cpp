#include "shell/WindowHelp.h"

#include "core/modWinHelp.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

namespace tv {

namespace {

const QString kContents = QStringLiteral("contents");

QPointer<QWidget>& openingWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// The window that owns this one (its parent's window), or null for a window of its own.
QWidget* ownerOf(const QWidget* window)
{
    QWidget* parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

const char* tableAnchor(const QWidget* window)
{
    const std::vector<WindowHelpTopic>& topics = windowHelpTopics();
    auto find = [&topics](const QString& name) -> const char* {
        for (const WindowHelpTopic& t : topics)
            if (name == QLatin1String(t.window))
                return t.anchor;
        return nullptr;
    };
    if (const char* anchor = find(window->objectName()))
        return anchor;
    for (const QMetaObject* m = window->metaObject(); m; m = m->superClass())
        if (const char* anchor = find(QLatin1String(m->className())))
            return anchor;
    return nullptr;
}

// The window an item belongs to: its menus are windows of their own, so they are passed over.
const QWidget* itemWindow(const QAction* action)
{
    for (const QObject* o = action->parent(); o; o = o->parent()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w->isWindow() && w->windowType() != Qt::Popup)
            return w;
    }
    return nullptr;
}

// The window's own F1 item (the main window's and the entry screens' Help), when it is usable;
// never the item of another window the window holds, such as an entry screen over it.
QAction* ownHelpItem(const QWidget* window)
{
    const QKeySequence f1(Qt::Key_F1);
    for (QAction* action : window->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(f1) && itemWindow(action) == window)
            return action;
    return nullptr;
}

class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key press arrives here only when no shortcut took it: a window's own F1 has
        // already run by then.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        showWindowHelp(static_cast<QWidget*>(watched)->window());
        return true;
    }
};

// The window's topic from the table, or its own F1 item run; false when it has neither.
bool showOwnHelp(QWidget* w)
{
    if (const char* anchor = tableAnchor(w)) {
        ShowHelpTopic(kHelpFileMain, QLatin1String(anchor));
        return true;
    }
    if (QAction* own = ownHelpItem(w)) {
        own->trigger();
        return true;
    }
    return false;
}

} // namespace

const std::vector<WindowHelpTopic>& windowHelpTopics()
{
    static const std::vector<WindowHelpTopic> topics = {
        {"frmLogon", "keyword-frmlogon"},
        {"frmNewUser", "keyword-frmnewuser"},
        {"frmAbout", "keyword-frmabout"},
        {"frmHelp", "contents"},
        // Runs of the Tools menu
        {"frmBatch", "keyword-frmbatch"},
        {"frmAB602", "keyword-frmab602"},
        {"frmNpsLciEstimate", "keyword-frmnpslciestimate"},
        {"frmInfantEntitlement", "keyword-frminfantentitlement"},
        {"frmECPBP", "keyword-frmecpbp"},
        {"frmSNFEstimate", "keyword-frmsnfestimate"},
        {"tv::RunWindow", "runs"},
        {"frmReconciliation", "keyword-frmreconciliation"},
        // Imports and exports
        {"frmImportAscii", "keyword-frmimportascii"},
        {"frmImport", "keyword-frmimport"},
        {"frmExport", "keyword-frmexport"},
        {"frmQuestions", "keyword-frmquestions"},
        {"frmTransfer", "keyword-frmtransfer"},
        {"frmUpdateCDS", "keyword-frmupdatecds"},
        {"frmStatus", "keyword-frmstatus"},
        // Reports and prints
        {"frmRevReport", "keyword-frmrevreport"},
        {"ReportPreview", "keyword-reportpreview"},
        {"frmTaxSummary", "keyword-frmtax"},
        {"frmCharterBlockGrantPrint", "keyword-frmatt-cs-bg-u"},
        {"frmInfantFundingPrintChoice", "keyword-frminfantfunding"},
        // Dialogs of the entry screens
        {"frmNewRec", "keyword-frmnewrec"},
        {"frmBRL_SD_NSES_ADA_NewRec", "keyword-frmnewrec"},
        {"frmNewRecSNF", "keyword-frmnewrec"},
        {"frmNewRecNpsNpaLci", "keyword-frmnewrec"},
        {"frmSearch", "keyword-frmsearch"},
        {"frmFormNote", "keyword-frmformnote"},
        {"frmCORRECTION_REASON", "keyword-frmcorrection-reason"},
        {"frmTaxCopy", "keyword-frmtaxcopy"},
        {"frmGateCharter", "keyword-frmgate"},
    };
    return topics;
}

OpeningWindowScope::OpeningWindowScope(QWidget& window) : m_previous(openingWindow())
{
    openingWindow() = &window;
}

OpeningWindowScope::~OpeningWindowScope()
{
    openingWindow() = m_previous;
}

void showWindowHelp(QWidget* window)
{
    // A question asked while a window opens belongs to that window, whichever window it stands
    // over; a dialog of its own topic keeps it.
    QWidget* opening = openingWindow();
    if (opening && window && window != opening && !tableAnchor(window) && showOwnHelp(opening))
        return;
    // An owner with its own F1 (an entry screen under its Add New dialog) knows its page.
    for (QWidget* w = window; w; w = ownerOf(w))
        if (showOwnHelp(w))
            return;
    ShowHelpTopic(kHelpFileMain, kContents);
}

void installWindowHelpKey()
{
    static HelpKey* key = nullptr;
    if (key)
        return;
    key = new HelpKey(qApp);
    qApp->installEventFilter(key);
}

} // namespace tv
