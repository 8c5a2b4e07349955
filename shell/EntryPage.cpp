#include "shell/EntryPage.h"

#include "core/FiscalYearText.h"
#include "core/LeaAttributes.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "platform/VbFormat.h"
#include "core/clsGlobalParam.h"
#include "platform/AccessibleNames.h"
#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/ControlTag.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskMemoBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"
#include "platform/ProgramFonts.h"
#include "platform/Twips.h"
#include "shell/ctlTabCombo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace tv {

namespace {

int gResCountyId = 0;
int gResSchoolDistrictId = 0;

// An invisible tab stop: the first and the last of a page. Reached going forward it reports that
// it got the focus; reached by Shift+Tab it passes the focus on backwards, so that Shift+Tab
// leaves a page before its first box and comes back into it from after its last one.
class FocusSentinel : public QWidget {
public:
    FocusSentinel(const QString& name, std::function<void()> onFocus, QWidget* parent)
        : QWidget(parent), m_onFocus(std::move(onFocus))
    {
        setObjectName(name);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setGeometry(0, 0, 1, 1);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        if (event->reason() != Qt::BacktabFocusReason) {
            m_onFocus();
            return;
        }
        QTimer::singleShot(0, this, [this] {
            if (QApplication::focusWidget() != this)
                return;
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::sendEvent(this, &back);
        });
    }

private:
    std::function<void()> m_onFocus;
};

bool takesFocus(FieldKind kind)
{
    return kind <= FieldKind::Check;
}

QRect pixelRect(const QRect& twips, const QWidget* reference)
{
    return twips::toPixels(twips, reference);
}

} // namespace

// ---- EntryPage

EntryPage::EntryPage(const PageLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout)
{
    setObjectName(layout.name);
    // The pages were laid out in "MS Sans Serif"; they draw with the program's own sans font.
    QFont pageFont = font();
    pageFont.setFamily(programFontFamily(QStringLiteral("MS Sans Serif")));
    pageFont.setPointSizeF(layout.fontPointSize);
    setFont(pageFont);

    m_entry = new FocusSentinel(
        QStringLiteral("txtDUMMYOnReachEndFocus"),
        [this] { QTimer::singleShot(0, this, [this] { emit OnEnter(); }); }, this);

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

    m_exit = new FocusSentinel(
        QStringLiteral("txtDUMMYOnReachEnd"),
        [this] { QTimer::singleShot(0, this, [this] { emit OnReachEnd(); }); }, this);
    // The viewport lies above the sentinels, which are never seen.
    m_picParent->raise();

    // Tab order: entry sentinel, the fields by tab index (table order where none is given), exit sentinel.
    QList<int> order;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (takesFocus(m_layout.fields.at(i).kind))
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const int ta = m_layout.fields.at(a).tabIndex, tb = m_layout.fields.at(b).tabIndex;
        return (ta < 0 ? INT_MAX : ta) < (tb < 0 ? INT_MAX : tb);
    });
    QWidget* previous = m_entry;
    for (int i : order) {
        QWidget* control = m_controls.at(i);
        m_tabOrder.append(control);
        setTabOrder(previous, control);
        previous = control;
    }
    // The answers follow the declared order: each group is one stop (the arrows move within it,
    // Space chooses), after the last field and before the end stop.
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_layout.fields.at(i).kind == FieldKind::Option) {
            setTabOrder(previous, m_controls.at(i));
            previous = m_controls.at(i);
        }
    }
    setTabOrder(previous, m_exit);
    m_lastBeforeExit = previous;
    setFocusProxy(m_entry);
    m_entry->setAccessibleName(QStringLiteral("Start of the page"));
    m_exit->setAccessibleName(QStringLiteral("End of the page"));
    nameControls();
}

void EntryPage::nameControls()
{
    nameControlsFromCaptions(m_picChild, [this](const QLabel* label) {
        const auto at = m_declared.constFind(const_cast<QLabel*>(label));
        return at != m_declared.constEnd() && m_layout.fields.at(*at).kind == FieldKind::ColumnHeading;
    });
}

void EntryPage::showEvent(QShowEvent* event)
{
    // Captions change after the page is built (years, the screen's own rules, shared parts added).
    nameControls();
    QWidget::showEvent(event);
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
        if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        control = box;
        break;
    }
    case FieldKind::Date:
        control = new MaskDateBox(m_picChild);
        break;
    case FieldKind::Memo: {
        auto* box = new MaskMemoBox(m_picChild);
        box->setMaxLength(f.maxLength);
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
        connect(button, &QRadioButton::toggled, this, [this, name = f.name](bool on) {
            if (!on)
                return;
            if (!m_codeWritesOption)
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

QRadioButton* EntryPage::addOption(const PageField& field)
{
    Q_ASSERT(field.kind == FieldKind::Option);
    QWidget* control = createControl(field);
    m_addedOptions.append(control);
    setTabOrder(m_lastBeforeExit, control);
    m_lastBeforeExit = control;
    control->show();
    return qobject_cast<QRadioButton*>(control);
}

QRadioButton* EntryPage::option(const QString& name) const
{
    return qobject_cast<QRadioButton*>(control(name));
}

bool EntryPage::isOptionChosen(const QString& name) const
{
    const QRadioButton* button = option(name);
    return button && button->isChecked();
}

void EntryPage::setOptionChosen(const QString& name, bool chosen)
{
    QRadioButton* button = option(name);
    if (!button || button->isChecked() == chosen)
        return;
    m_codeWritesOption = true;
    if (chosen) {
        button->setChecked(true);
    } else {
        // An exclusive group keeps one button on; clearing it needs the group open.
        QButtonGroup* group = button->group();
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    }
    m_codeWritesOption = false;
}

void EntryPage::SetLEAType(const clsGlobalParam& context)
{
    switch (m_layout.rule) {
    case LeaRule::None:
        return;
    case LeaRule::Words:
    case LeaRule::ExactWords:
        resetEnabling();
        applyWordRule(context.DistrictType, m_layout.rule == LeaRule::ExactWords);
        break;
    case LeaRule::Grades:
        resetEnabling();
        applyGradeRule(context.GradeEditLow, context.GradeEditHigh);
        break;
    }
    applyCaptionTokens(context.ReportYear);
}

QList<QWidget*> EntryPage::Controls() const
{
    QList<QWidget*> all{m_entry, m_picParent, m_picChild, hScroll(), vScroll(), m_picDummy};
    all += m_controls;
    all += m_addedOptions;
    all.append(m_exit);
    return all;
}

QString EntryPage::RES_COUNTY_ID()
{
    return QString::number(gResCountyId);
}

QString EntryPage::RES_SCHOOL_DISTRICT_ID()
{
    return QString::number(gResSchoolDistrictId);
}

void EntryPage::setResidence(int countyId, int schoolDistrictId)
{
    gResCountyId = countyId;
    gResSchoolDistrictId = schoolDistrictId;
}

void EntryPage::setResidenceLines(const QString& countyId, const QString& districtId, int reportYear)
{
    bool countyNumber = false;
    bool districtNumber = false;
    const int county = countyId.trimmed().toInt(&countyNumber);
    const int district = districtId.trimmed().toInt(&districtNumber);
    if (countyNumber)
        gResCountyId = county;
    if (districtNumber)
        gResSchoolDistrictId = district;
    auto* countyCode = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESCOUNTYID")));
    auto* countyName = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESCOUNTYNAME")));
    auto* districtCode = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESSCHOOLDISTID")));
    auto* districtName = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESSCHOOLDISTNAME")));
    if (!countyCode && !districtCode)
        return;
    // The names of the residence as an open LEA of this county and report year: a district
    // code is only unique within its county, and an older year may carry an older name.
    QString county_name;
    QString district_name;
    if (countyNumber && districtNumber) {
        const Recordset names = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND "
                           "LEA_TYPE = 3 AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
            {reportYear, county, district});
        if (!names.eof()) {
            county_name = names.value(QStringLiteral("COUNTY_NAME")).toString();
            district_name = names.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString();
        }
    } else if (countyNumber) {
        const Recordset names = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT COUNTY_NAME FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND "
                           "COUNTY_ID = ?"),
            {reportYear, county});
        if (!names.eof())
            county_name = names.value(QStringLiteral("COUNTY_NAME")).toString();
    }
    const auto show = [](QLabel* label, const QString& text) {
        if (!label)
            return;
        label->setText(text);
        label->adjustSize();
    };
    show(countyCode, countyNumber ? QStringLiteral("%1").arg(county, 2, 10, QLatin1Char('0')) : QString());
    show(countyName, county_name);
    show(districtCode, districtNumber ? QString::number(district) : QString());
    show(districtName, district_name);
}

QWidget* EntryPage::field(const QString& column) const
{
    return m_fieldsByColumn.value(column.toUpper(), nullptr);
}

MaskNumBox* EntryPage::numberBox(const QString& column) const
{
    return qobject_cast<MaskNumBox*>(field(column));
}

QWidget* EntryPage::control(const QString& name) const
{
    for (QWidget* w : Controls()) {
        if (w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

double EntryPage::value(const QString& column) const
{
    QWidget* w = field(column);
    if (auto* number = qobject_cast<MaskNumBox*>(w))
        return number->value();
    if (auto* check = qobject_cast<BoundCheckBox*>(w))
        return check->value();
    return vb::Val(fieldText(column));
}

void EntryPage::setValue(const QString& column, double value)
{
    QWidget* w = field(column);
    if (auto* number = qobject_cast<MaskNumBox*>(w))
        number->setValue(value);
    else if (auto* check = qobject_cast<BoundCheckBox*>(w))
        check->setValue(int(value));
    else if (w)
        setFieldText(column, vb::CStr(value));
}

QString EntryPage::fieldText(const QString& column) const
{
    QWidget* w = field(column);
    if (auto* date = qobject_cast<MaskDateBox*>(w))
        return date->dateText();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<MaskMemoBox*>(w))
        return memo->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* check = qobject_cast<BoundCheckBox*>(w))
        return QString::number(check->value());
    return {};
}

void EntryPage::setFieldText(const QString& column, const QString& text)
{
    QWidget* w = field(column);
    if (auto* date = qobject_cast<MaskDateBox*>(w))
        date->setDateText(text);
    else if (auto* number = qobject_cast<MaskNumBox*>(w))
        number->setValueText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* memo = qobject_cast<MaskMemoBox*>(w))
        memo->setText(text);
    else if (auto* combo = qobject_cast<BoundComboBox*>(w))
        combo->setBoundText(text);
    else if (auto* check = qobject_cast<BoundCheckBox*>(w))
        check->setValue(text.trimmed().toInt());
}

QStringList EntryPage::columns() const
{
    QStringList result;
    for (const PageField& f : m_layout.fields) {
        if (f.isBound())
            result.append(f.name);
    }
    return result;
}

QList<QWidget*> EntryPage::tabOrder() const
{
    return m_tabOrder;
}

bool EntryPage::hasEnabledField() const
{
    return std::any_of(m_tabOrder.begin(), m_tabOrder.end(),
                       [](QWidget* w) { return w->isEnabled() && !w->isHidden(); });
}

QScrollBar* EntryPage::vScroll() const
{
    return m_picParent->verticalScrollBar();
}

QScrollBar* EntryPage::hScroll() const
{
    return m_picParent->horizontalScrollBar();
}

void EntryPage::scrollIntoView(QWidget* control)
{
    if (!control || !m_picChild->isAncestorOf(control))
        return;
    // The whole box, with a small margin, not only its text cursor.
    const int margin = twips::toPixelsX(60, this);
    const QRect box = QRect(control->mapTo(m_picChild, QPoint(0, 0)), control->size()).adjusted(-margin, -margin, margin, margin);
    const QWidget* view = m_picParent->viewport();
    const auto fit = [](QScrollBar* bar, int start, int end, int extent) {
        int value = bar->value();
        if (end - start > extent || start < value)
            value = start;
        else if (end > value + extent)
            value = end - extent;
        // Going back to a box that can be seen from the canvas's start shows the start too, so
        // the column headings above the first rows come back with it.
        if (value < bar->value() && end <= extent)
            value = 0;
        bar->setValue(qMax(0, value));
    };
    fit(hScroll(), box.left(), box.left() + box.width(), view->width());
    // Down the page the box's row comes with it: the labels beside the box, such as a caption
    // that wraps onto a second line below the box.
    int top = box.top(), bottom = box.bottom();
    const QRect inCanvas = box.adjusted(margin, margin, -margin, -margin);
    for (QWidget* w : m_controls) {
        const QRect r = w->geometry();
        if (qobject_cast<QLabel*>(w) && !w->isHidden() && r.height() <= 3 * inCanvas.height() &&
            r.top() <= inCanvas.bottom() && r.bottom() >= inCanvas.top()) {
            top = qMin(top, r.top() - margin);
            bottom = qMax(bottom, r.bottom() + margin);
        }
    }
    fit(vScroll(), top, bottom + 1, view->height());
}

bool EntryPage::focusFirstField()
{
    for (QWidget* w : m_tabOrder) {
        if (w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void EntryPage::resetEnabling()
{
    for (QWidget* control : m_controls) {
        const PageField& f = m_layout.fields.at(m_declared.value(control));
        if (!f.isBound())
            continue;
        const bool designed = f.enabled && (!m_layout.tagDisables ||
                                            !tagElements(control).contains(QStringLiteral("disabled"), Qt::CaseInsensitive));
        if (designed)
            EnableControl(control);
        else
            DisableControl(control);
    }
}

void EntryPage::applyWordRule(const QString& districtType, bool exact)
{
    // Exact: the stored types "ELEMENTARY" and "HIGH" close nothing, so a county program can hold both columns.
    const DistrictKind kind = !exact ? districtKind(districtType)
                              : districtType == QLatin1String("Elem") ? DistrictKind::Elementary
                              : districtType == QLatin1String("high") ? DistrictKind::High
                                                                      : DistrictKind::Other;
    const QString word = kind == DistrictKind::Elementary ? QStringLiteral("high")
                         : kind == DistrictKind::High    ? QStringLiteral("elem")
                                                         : QString();
    for (QWidget* control : m_controls) {
        const QStringList elements = tagElements(control);
        if (elements.isEmpty())
            continue;
        if (elements.contains(QStringLiteral("disabled"), Qt::CaseInsensitive) ||
            (!word.isEmpty() && elements.contains(word, Qt::CaseInsensitive)))
            DisableControl(control);
    }
}

void EntryPage::applyGradeRule(int lowestGrade, int highestGrade)
{
    // Each Tag element is one grade code; "3" does not match the "13" of a span past grade 12.
    QSet<QString> codes;
    for (int grade = lowestGrade; grade <= highestGrade; ++grade)
        codes.insert(gradeCode(grade));
    static const QStringList bindingKinds{QStringLiteral("Z"), QStringLiteral("I"), QStringLiteral("cbo"),
                                          QStringLiteral("chk")};
    for (QWidget* control : m_controls) {
        const QString tag = controlTag(control);
        // A Tag that only names the binding kind carries no grades: the field keeps its state.
        if (tag.trimmed().isEmpty() || bindingKinds.contains(tag))
            continue;
        const QStringList elements = tag.split(QLatin1Char(';'));
        const bool open = std::any_of(elements.begin(), elements.end(),
                                      [&codes](const QString& e) { return !e.isEmpty() && codes.contains(e); });
        if (open)
            EnableControl(control);
        else
            DisableControl(control);
    }
}

void EntryPage::applyCaptionTokens(int reportYear)
{
    for (QWidget* control : m_controls) {
        const PageField& f = m_layout.fields.at(m_declared.value(control));
        if (!f.caption.contains(QLatin1Char('$')))
            continue;
        const QString text = ReplaceFYTexts(f.caption, reportYear);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* check = qobject_cast<QAbstractButton*>(control))
            check->setText(text);
    }
    nameControls();
}

void EntryPage::applyTagRule(const std::function<std::optional<bool>(const QStringList&, QWidget*)>& rule)
{
    for (QWidget* control : m_controls) {
        const QStringList elements = tagElements(control);
        if (elements.isEmpty())
            continue;
        const std::optional<bool> decision = rule(elements, control);
        if (!decision)
            continue;
        if (*decision)
            EnableControl(control);
        else
            DisableControl(control);
    }
}

void EntryPage::setFieldEnabled(const QString& column, bool enabled)
{
    QWidget* w = field(column);
    if (!w)
        return;
    if (enabled)
        EnableControl(w);
    else
        DisableControl(w);
}

bool EntryPage::isFieldEnabled(const QString& column) const
{
    QWidget* w = field(column);
    return w && w->isEnabledTo(const_cast<EntryPage*>(this));
}

QStringList EntryPage::tagElements(const QWidget* control)
{
    QStringList elements;
    for (const QString& part : controlTag(control).split(QLatin1Char(';'))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            elements.append(trimmed);
    }
    return elements;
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
    const int bar = declared.height() > height ? vScroll()->sizeHint().width() : 0;
    m_picChild->setFixedWidth(qMin(declared.width(), qMax(m_contentWidth, width - bar)));
    hScroll()->setValue(0);
    if (QWidget* focused = QApplication::focusWidget(); focused && m_picChild->isAncestorOf(focused))
        scrollIntoView(focused);
}

void EntryPage::keepFocusedFieldInView()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !m_picChild->isAncestorOf(focused))
        return;
    QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(focused)] {
        if (guard && guard == QApplication::focusWidget())
            scrollIntoView(guard);
    });
}

bool EntryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picParent->viewport()) {
        if (event->type() == QEvent::Resize)
            keepFocusedFieldInView();
        return QWidget::eventFilter(watched, event);
    }
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && m_declared.contains(control)) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // In a memo Enter starts a new line.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                !qobject_cast<MaskMemoBox*>(control)) {
                MySendKey(13, control);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            scrollIntoView(control);
            // Once pending layout work has settled the viewport, make sure again.
            keepFocusedFieldInView();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void connectPageToHost(EntryPage* page, ctlTabCombo* strip, const std::function<void()>& markDirty,
                       const std::function<bool()>& enterWhen)
{
    QObject::connect(page, &EntryPage::OnEnter, page, [page, enterWhen] {
        // Only when the focus is still on the entry sentinel (the user may have clicked elsewhere).
        if (QApplication::focusWidget() == page->entrySentinel() && (!enterWhen || enterWhen()))
            MySendKeyForm(page->entrySentinel());
    });
    if (strip) {
        QPointer<ctlTabCombo> guard(strip);
        QObject::connect(page, &EntryPage::OnReachEnd, page, [guard, page] {
            if (guard && QApplication::focusWidget() == page->exitSentinel())
                guard->NextControl();
        });
    }
    if (markDirty)
        QObject::connect(page, &EntryPage::PropChanged, page, markDirty);
}

namespace {

constexpr int kPagesRightMargin = 20;  // twips between the strip and pages and the host's right edge

} // namespace

int hostWidthForStrip(const QWidget* host, int stripWidth)
{
    return stripWidth + twips::toPixelsX(kPagesRightMargin, host) + (host->width() - host->contentsRect().width());
}

void layoutEntryPages(QWidget* host, ctlTabCombo* strip, const QList<QWidget*>& pages, int bottomPanelTop,
                      int stripTopTwips)
{
    const int width = qMax(0, host->contentsRect().width() - twips::toPixelsX(kPagesRightMargin, host));
    const int stripTop = twips::toPixelsY(stripTopTwips, host);
    int pagesTop = stripTop;
    if (strip) {
        strip->setGeometry(0, stripTop, width, strip->height());
        pagesTop = stripTop + strip->height();
    }
    const int height = qMax(0, bottomPanelTop - twips::toPixelsY(20, host) - pagesTop);
    for (QWidget* page : pages)
        page->setGeometry(0, pagesTop, width, height);
}

} // namespace tv
