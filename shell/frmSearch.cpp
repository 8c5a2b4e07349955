/*
 * Runs a small modal dialog that takes a code, and for one search type a name, and hands the typed
 * text back to its opener. The static find() builds the dialog, runs it and turns the outcome into
 * a result or nothing. The search type picks a row of a table, which sets the captions and the
 * code length, while a numeric range of types limits the code box to digits. Button clicks, Esc
 * and window closes all end in the Ok or Cancel handler, which records the outcome before the
 * dialog closes.
 */
#include "shell/frmSearch.h"

#include "core/PromptService.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// One row per search type that has its own captions. A type without a row leaves both captions
// blank and gets kDefaultLength.
struct SearchKind {
    int type;
    const char* codeLabel;
    const char* nameLabel;  // nullptr: not set
    int codeLength;
};
const SearchKind kKinds[] = {
    {0, "NPS Certification Code", nullptr, 20}, {1, "NPA Certification Code", nullptr, 20},
    {2, "LCI State License Number", "LCI Name", 20}, {12, "County Id", nullptr, 2},
    {13, "School District Id", nullptr, 5},        {14, "Charter School Id", nullptr, 7},
    {16, "ROC/P Id", nullptr, 5},
};
constexpr int kDefaultLength = 20;

// The rectangle is in twips (1440 to the inch), relative to the widget's parent, so boxes inside
// Frame1 count from the frame and the buttons from the dialog.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(tv::twips::toPixels(QRect(left, top, width, height), w));
}

// Keys the code box takes while it is limited to digits: the digits and backspace, and the keys
// that type no character (moving the caret, Enter and Esc for the buttons, Tab).
bool typesNoDigit(const QKeyEvent* key)
{
    // True means the key is refused: eventFilter swallows it. Deleting, confirming and focus keys
    // are let through first because some of them carry control characters as text, which the digit
    // test at the end would refuse.
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // The clipboard shortcuts type control characters, which are refused as well.
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy))
        return true;
    const QString text = key->text();
    // Arrows, Home and the like have no text and pass; Ctrl with a letter is refused even when the
    // platform gives it no text.
    if (text.isEmpty())
        return (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
    return !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}

} // namespace

frmSearch::frmSearch(int searchType, QWidget* parent) : QDialog(parent), m_searchType(searchType)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(tv::twips::toPixels(QSize(6855, 1995), this));

    Frame1 = new QGroupBox(QStringLiteral("Find"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 120, 120, 6375, 1335);
    lblFind = new QLabel(Frame1);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    place(lblFind, 120, 360, 2055, 375);
    txtcode = new QLineEdit(Frame1);
    txtcode->setObjectName(QStringLiteral("txtcode"));
    place(txtcode, 2160, 360, 4035, 285);
    lblLciName = new QLabel(Frame1);
    lblLciName->setObjectName(QStringLiteral("lblLciName"));
    place(lblLciName, 120, 840, 2055, 375);
    txtLciName = new QLineEdit(Frame1);
    txtLciName->setObjectName(QStringLiteral("txtLciName"));
    txtLciName->setMaxLength(kDefaultLength);
    place(txtLciName, 2160, 840, 4035, 285);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    place(cmdOk, 2160, 1560, 1095, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps the focus from making this the default button, so "&Ok" stays the default.
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 3360, 1560, 1095, 375);
    // Tab goes from the code to "&Ok", then "&Cancel", and reaches the name box last.
    setTabOrder(txtcode, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, txtLciName);

    txtcode->installEventFilter(this);
    // Each box enables "&Ok" by its own text, so the button follows the box changed last.
    connect(txtcode, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdOk->setEnabled(!text.trimmed().isEmpty()); });
    connect(txtLciName, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdOk->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Must come last: it fills and measures the widgets created above.
    Form_Load();
}

void frmSearch::Form_Load()
{
    setWindowTitle(QStringLiteral("Find"));
    int length = kDefaultLength;
    for (const SearchKind& kind : kKinds) {
        if (kind.type != m_searchType)
            continue;
        lblFind->setText(QLatin1String(kind.codeLabel));
        if (kind.nameLabel)
            lblLciName->setText(QLatin1String(kind.nameLabel));
        length = kind.codeLength;
    }
    // Each box is named by the caption beside it (Qt named both by the frame's "Find").
    lblFind->setBuddy(txtcode);
    txtcode->setAccessibleName(lblFind->text().isEmpty() ? QStringLiteral("Code") : lblFind->text());
    if (!lblLciName->text().isEmpty())
        lblLciName->setBuddy(txtLciName);
    txtLciName->setAccessibleName(lblLciName->text().isEmpty() ? QStringLiteral("Name") : lblLciName->text());
    txtcode->setMaxLength(length);
    txtcode->clear();
    txtLciName->clear();
    // Set explicitly, since clearing a box that is already empty emits no textChanged.
    cmdOk->setEnabled(false);
    // Types 0 to 2 stay outside the range, so their codes may hold letters.
    m_digitsOnly = m_searchType >= 12 && m_searchType <= 16;
    // Pasting through the box's own menu keeps to digits as well.
    if (m_digitsOnly)
        txtcode->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtcode));
    // Runs after the captions are set, because their size hints decide the widening.
    fitCaptions();
}

void frmSearch::fitCaptions()
{
    int wanted = lblFind->width();
    for (QLabel* label : {lblFind, lblLciName})
        wanted = qMax(wanted, label->sizeHint().width());
    // A caption that needs more room than it has keeps a small gap before its box.
    const int room = txtcode->x() - lblFind->x();
    // With a label 137 pixels wide, 136 of room and a gap of 6, a caption wanting 150 gives 150 +
    // 6 - 136 = 20 pixels of shift. Captions that fit give 0, so a second call changes nothing.
    const int more = wanted > lblFind->width() ? wanted + tv::twips::toPixelsX(90, this) - room : 0;
    if (more <= 0)
        return;
    for (QLabel* label : {lblFind, lblLciName})
        label->resize(wanted, label->height());
    for (QWidget* w : {static_cast<QWidget*>(txtcode), static_cast<QWidget*>(txtLciName), static_cast<QWidget*>(cmdOk),
                       static_cast<QWidget*>(cmdCancel)})
        w->move(w->x() + more, w->y());
    Frame1->resize(Frame1->width() + more, Frame1->height());
    // The size is fixed, so a new fixed size has to be set to widen the window.
    setFixedSize(width() + more, height());
}

// The code in the result can be empty, as text in the name box alone also enables "&Ok".
std::optional<frmSearch::Result> frmSearch::find(int searchType, QWidget* parent)
{
    frmSearch dialog(searchType, parent);
    const int answer = tv::PromptService::instance().execDialog(dialog);
    if (answer != QDialog::Accepted || dialog.ExitMode())
        return std::nullopt;
    return Result{dialog.SearchCode(), dialog.LCIName()};
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the key before the box sees it. Only key presses are checked here; text
    // arriving another way is left to the validator.
    if (watched == txtcode && m_digitsOnly && event->type() == QEvent::KeyPress &&
        typesNoDigit(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmSearch::cmdOk_Click()
{
    m_searchCode = txtcode->text();
    m_lciName = txtLciName->text();
    m_exitMode = false;
    // Set before accept() so that a close event arriving meanwhile is not taken for a cancel,
    // which would overwrite m_exitMode.
    m_closing = true;
    accept();
}

void frmSearch::cmdCancel_Click()
{
    m_exitMode = true;
    m_closing = true;
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void frmSearch::reject()
{
    cmdCancel_Click();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    // Only a close that neither button nor Esc began still has to be recorded as a cancel.
    if (!m_closing)
        cmdCancel_Click();
    event->accept();
}
