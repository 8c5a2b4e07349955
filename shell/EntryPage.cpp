#include "shell/EntryPage.h"

#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/AccessibleControls.h"
#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/ControlTag.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskMemoBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"
#include "platform/ProgramFonts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <climits>

// Building a declared page: its frame, its fields from the table, and their places on the canvas.

namespace tv {

namespace {

QRect pixelRect(const QRect& twips, const QWidget* reference)
{
    return twips::toPixels(twips, reference);
}

} // namespace

EntryPage::EntryPage(const PageLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout)
{
    setObjectName(layout.name);
    // The pages were laid out in "MS Sans Serif"; they draw with the program's own sans font.
    QFont pageFont = font();
    pageFont.setFamily(programFontFamily(QStringLiteral("MS Sans Serif")));
    pageFont.setPointSizeF(layout.fontPointSize);
    setFont(pageFont);

    m_entry = makeSentinel(
        QStringLiteral("txtDUMMYOnReachEndFocus"),
        [this] { QTimer::singleShot(0, this, [this] { emit OnEnter(); }); });

    m_picParent = new QScrollArea(this);
    m_picParent->setObjectName(QStringLiteral("picParent"));
    m_picParent->setFrameShape(QFrame::NoFrame);
    m_picParent->setFocusPolicy(Qt::NoFocus);
    m_picParent->setWidgetResizable(false);
    m_picParent->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_picParent->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_picParent->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    m_picParent->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    m_picParent->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_picParent->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_picDummy = new QWidget;
    m_picDummy->setObjectName(QStringLiteral("picDummy"));
    m_picParent->setCornerWidget(m_picDummy);

    m_picChild = new QWidget;
    m_picChild->setObjectName(QStringLiteral("picChild"));
    m_picChild->setFixedSize(twips::toPixels(layout.canvas, this));
    m_picParent->setWidget(m_picChild);
    // Scroll bars that come or go, and ranges that settle late, change the view after a box
    // was brought into view: bring the focused box in again.
    m_picParent->viewport()->installEventFilter(this);
    for (QScrollBar* bar : {m_picParent->horizontalScrollBar(), m_picParent->verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &EntryPage::keepFocusedFieldInView);

    for (int i = 0; i < m_layout.fields.size(); ++i) {
        QWidget* control = createControl(m_layout.fields.at(i));
        m_declared.insert(control, i);
        m_controls.append(control);
    }

    wrapCaptionsBeforeNeighbours();
    for (QWidget* control : m_controls)
        m_contentWidth = qMax(m_contentWidth, control->geometry().right() + 1);
    m_contentWidth += twips::toPixelsX(120, this);

    m_exit = makeSentinel(
        QStringLiteral("txtDUMMYOnReachEnd"),
        [this] { QTimer::singleShot(0, this, [this] { emit OnReachEnd(); }); });
    // The viewport lies above the sentinels, which are never seen.
    m_picParent->raise();

    buildTabOrder();
    // They pass the focus straight on: a screen reader hears the box or page reached, not them.
    for (QWidget* stop : {m_entry, m_exit})
        stop->setProperty(kSilentFocusProperty, true);
    m_entry->setAccessibleName(QStringLiteral("Start of the page"));
    m_exit->setAccessibleName(QStringLiteral("End of the page"));
    nameControls();
}

QWidget* EntryPage::createControl(const PageField& f)
{
    QWidget* control = nullptr;
    switch (f.kind) {
    case FieldKind::Number: {
        auto* box = new MaskNumBox(m_picChild);
        box->setDisplayFormat(f.format.isEmpty() ? QString::fromLatin1(PageField::kAmountFormat) : f.format);
        box->setDecimals(f.decimals);
        box->setIntegerDigits(f.integerDigits);
        box->setAllowNegative(f.allowNegative);
        control = box;
        break;
    }
    case FieldKind::Text: {
        auto* box = new MaskTextBox(m_picChild);
        box->setLimit(f.maxLength);
        connect(box, &MaskTextBox::textCut, this, &EntryPage::tellTextCut);
        control = box;
        break;
    }
    case FieldKind::Date:
        control = new MaskDateBox(m_picChild);
        break;
    case FieldKind::Memo: {
        auto* box = new MaskMemoBox(m_picChild);
        box->setMaxLength(f.maxLength);
        connect(box, &MaskMemoBox::textCut, this, &EntryPage::tellTextCut);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        control = box;
        break;
    }
    case FieldKind::Combo: {
        auto* box = new BoundComboBox(m_picChild);
        box->addItems(f.items);
        box->setCurrentIndex(-1);
        control = box;
        break;
    }
    case FieldKind::Check:
        control = new BoundCheckBox(m_picChild);
        static_cast<BoundCheckBox*>(control)->setText(f.caption);
        break;
    case FieldKind::Caption:
    case FieldKind::LineNumber:
    case FieldKind::Heading:
    case FieldKind::ColumnHeading: {
        auto* label = new QLabel(f.caption, m_picChild);
        QFont labelFont = label->font();
        labelFont.setBold(f.kind != FieldKind::Caption);
        label->setFont(labelFont);
        label->setWordWrap(f.kind == FieldKind::Caption && f.rect.width() > 0);
        const bool centred = f.kind == FieldKind::LineNumber || f.kind == FieldKind::ColumnHeading;
        label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        control = label;
        break;
    }
    case FieldKind::Option: {
        auto* button = new QRadioButton(f.caption, m_picChild);
        QFont buttonFont = button->font();
        buttonFont.setBold(f.bold);
        button->setFont(buttonFont);
        QButtonGroup*& group = m_optionGroups[f.group];
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(button);
        // Clicks and writes by code react alike, once, when the answer becomes chosen (a click
        // on the chosen answer changes nothing); only a click is the user's edit.
        connect(button, &QRadioButton::toggled, this, [this, name = f.name, edit = f.edit](bool on) {
            if (!on)
                return;
            if (!m_codeWritesOption && edit)
                emit PropChanged();
            emit optionChosen(name);
        });
        control = button;
        break;
    }
    }

    if (f.isBound()) {
        control->setObjectName(QStringLiteral("txt") + f.name);
        m_fieldsByColumn.insert(f.name.toUpper(), control);
        connectEdits(control, f.name);
        control->installEventFilter(this);
    } else {
        control->setObjectName(f.name);
        // An answer taking the focus is brought into view like a box.
        if (f.kind == FieldKind::Option)
            control->installEventFilter(this);
    }
    setControlTag(control, f.tag);
    if (!f.toolTip.isEmpty())
        control->setToolTip(f.toolTip);

    QRect r = pixelRect(f.rect, this);
    if (f.rect.width() <= 0 || f.rect.height() <= 0) {
        control->adjustSize();
        if (f.rect.width() <= 0)
            r.setWidth(control->width());
        if (f.rect.height() <= 0)
            r.setHeight(control->height());
    }
    // A caption is never narrower than its text, in whatever font the system has: a line number
    // a pixel or two narrower widens about its centre, and a heading its box gives two lines
    // wraps in them; either lost half of its last letter.
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap() && f.rect.width() > 0) {
        const int more = label->sizeHint().width() - r.width();
        if (more > 0 && f.kind == FieldKind::LineNumber)
            r.adjust(-(more / 2), 0, more - more / 2, 0);
        else if (more > 0 && f.kind == FieldKind::Heading && r.height() >= 2 * label->fontMetrics().lineSpacing())
            label->setWordWrap(true);
    }
    // A wrapping caption is as high as its lines (at least), in whatever font the system has.
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap()) {
        const int lines = label->heightForWidth(r.width());
        r.setHeight(f.rect.height() > 0 ? qMax(r.height(), lines) : lines);
    }
    if (f.kind == FieldKind::Option) {
        r.setWidth(qMax(r.width(), control->sizeHint().width() + 8));
        r.setHeight(qMax(r.height(), control->sizeHint().height()));
    }
    control->setGeometry(r);
    if (f.kind == FieldKind::Option)
        control->setEnabled(f.enabled);

    const bool designedEnabled = f.enabled && (!m_layout.tagDisables ||
                                               !tagElements(control).contains(QStringLiteral("disabled"), Qt::CaseInsensitive));
    if (f.isBound()) {
        if (designedEnabled)
            EnableControl(control);
        else
            DisableControl(control);
    }
    return control;
}

void EntryPage::connectEdits(QWidget* control, const QString& column)
{
    auto edited = [this, column] {
        emit fieldEdited(column);
        emit PropChanged();
    };
    if (auto* number = qobject_cast<MaskNumBox*>(control))
        connect(number, &MaskNumBox::userEdited, this, edited);
    else if (auto* text = qobject_cast<MaskTextBox*>(control))
        connect(text, &MaskTextBox::userEdited, this, edited);
    else if (auto* memo = qobject_cast<MaskMemoBox*>(control))
        connect(memo, &MaskMemoBox::userEdited, this, edited);
    else if (auto* combo = qobject_cast<BoundComboBox*>(control))
        connect(combo, &BoundComboBox::userEdited, this, edited);
    else if (auto* check = qobject_cast<BoundCheckBox*>(control))
        connect(check, &BoundCheckBox::userEdited, this, edited);
}

QList<QWidget*> EntryPage::Controls() const
{
    QList<QWidget*> all{m_entry, m_picParent, m_picChild, hScroll(), vScroll(), m_picDummy};
    all += m_controls;
    all += m_addedOptions;
    all.append(m_exit);
    return all;
}

void EntryPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFrame();
}

void EntryPage::wrapCaptionsBeforeNeighbours()
{
    const int gap = twips::toPixelsX(PairRow::kCaptionGap, this);
    for (int i = 0; i < m_controls.size(); ++i) {
        const PageField& f = m_layout.fields.at(i);
        auto* label = qobject_cast<QLabel*>(m_controls.at(i));
        if (!label || f.rect.width() > 0 || (f.kind != FieldKind::Caption && f.kind != FieldKind::Heading))
            continue;
        const QRect own = label->geometry();
        int stop = INT_MAX;
        for (const QWidget* other : std::as_const(m_controls)) {
            const QRect r = other->geometry();
            if (other != label && r.left() > own.left() && r.top() <= own.bottom() && r.bottom() >= own.top())
                stop = qMin(stop, r.left());
        }
        const int width = stop == INT_MAX ? 0 : stop - gap - own.left();
        if (own.width() <= width || width <= 0)
            continue;
        label->setWordWrap(true);
        label->setGeometry(own.left(), own.top(), width, qMax(own.height(), label->heightForWidth(width)));
    }
}

void EntryPage::layoutFrame()
{
    // The viewport leaves 50 twips at the left and right and 100 twips at the bottom.
    const int left = twips::toPixelsX(50, this);
    const int top = twips::toPixelsY(m_layout.frameTop, this);
    const int width = qMax(0, this->width() - twips::toPixelsX(100, this));
    const int height = qMax(0, this->height() - top - twips::toPixelsY(100, this));
    m_picParent->setGeometry(left, top, width, height);
    // The canvas is only as wide as its fields need or the view allows, up to its declared
    // width: a canvas a few pixels wider than the view beside the vertical bar brought a
    // horizontal bar that scrolled nothing but empty space.
    const QSize declared = twips::toPixels(m_layout.canvas, this);
    const int bar = qMax(declared.height(), m_picChild->height()) > height ? vScroll()->sizeHint().width() : 0;
    const int fitted = qMin(declared.width(), qMax(m_contentWidth, width - bar));
    // The residence names take the room the view gives past the declared width: a name is cut
    // only where the window, as it is now, has none.
    const int names = qMin(namesWidth(), width - bar);
    m_picChild->setFixedWidth(qMax(m_layout.fillsViewWidth ? qMax(fitted, width - bar) : fitted, names));
    for (auto named = m_wholeNames.cbegin(); named != m_wholeNames.cend(); ++named)
        fitName(named.key());
    hScroll()->setValue(0);
    if (QWidget* focused = QApplication::focusWidget(); focused && m_picChild->isAncestorOf(focused))
        scrollIntoView(focused);
}

void EntryPage::tellTextCut(int limit, bool atWord)
{
    const QString how = atWord ? QStringLiteral("it was cut after its last whole word that fits.")
                               : QStringLiteral("only its first characters that fit were put in.");
    const QString text =
        QStringLiteral("The text put into the box is longer than the box takes (%1 characters): ").arg(limit) + how;
    // After the box has taken what fits, never inside its edit.
    QTimer::singleShot(0, this, [text] { showMessage(text); });
}

} // namespace tv
