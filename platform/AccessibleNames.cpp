#include "platform/AccessibleNames.h"

#include "platform/AccessibleControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QHash>
#include <QRadioButton>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <algorithm>

namespace tv {

namespace {

const char* const kGivenName = "tvCaptionName";  // the name given here, told apart from one set by hand

// A caption with an access key says its text without the key's mark ("Sin&gle" is "Single").
QString captionText(const QLabel* label)
{
    QString text = label->text();
    if (label->buddy()) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == QLatin1Char('&'))
                text.remove(i, 1);  // "&&" leaves one "&", which the next step passes over
    }
    return text.simplified();
}

// A mark such as "$" beside a line's code is no caption a screen reader should spell out.
bool saysSomething(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Two boxes lie on one line where they share at least half the height of the lower one.
bool sameLine(const QRect& a, const QRect& b)
{
    const int shared = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) + 1;
    return shared * 2 >= qMin(a.height(), b.height());
}

bool sharesColumn(const QRect& a, const QRect& b)
{
    const int shared = qMin(a.right(), b.right()) - qMax(a.left(), b.left()) + 1;
    return shared * 2 >= qMin(a.width(), b.width());
}

bool hasOwnText(const QWidget* control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && !button->text().trimmed().isEmpty();
}

struct Surface {
    QWidget* surface = nullptr;
    QList<QLabel*> labels;     // with a caption, not hidden
    QList<QWidget*> controls;  // focusable, not hidden
};

// The run of labels just left of a control on its line, left to right.
QList<QLabel*> captionsLeftOf(const Surface& s, const QWidget* control)
{
    const QRect mine = control->geometry();
    QList<QWidget*> line;
    for (QLabel* label : s.labels)
        if (sameLine(label->geometry(), mine) && label->geometry().left() < mine.left())
            line.append(label);
    for (QWidget* other : s.controls)
        if (other != control && sameLine(other->geometry(), mine) && other->geometry().left() < mine.left())
            line.append(other);
    std::sort(line.begin(), line.end(), [](const QWidget* a, const QWidget* b) { return a->x() > b->x(); });
    QList<QLabel*> run;
    bool inFields = true;  // the boxes of the same line left of this one share its caption
    for (QWidget* w : line) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label) {
            if (!inFields)
                break;
            continue;
        }
        inFields = false;
        run.prepend(label);
    }
    return run;
}

QLabel* captionRightOf(const Surface& s, const QWidget* control)
{
    const QRect mine = control->geometry();
    QWidget* nearest = nullptr;
    auto consider = [&](QWidget* w) {
        if (w != control && sameLine(w->geometry(), mine) && w->geometry().left() > mine.center().x() &&
            (!nearest || w->x() < nearest->x()))
            nearest = w;
    };
    for (QLabel* label : s.labels)
        consider(label);
    for (QWidget* other : s.controls)
        consider(other);
    return qobject_cast<QLabel*>(nearest);
}

// The nearest label above a control that shares its column; `heading` picks column headings only.
QLabel* captionAbove(const Surface& s, const QWidget* control, const std::function<bool(const QLabel*)>& heading,
                     int reach)
{
    const QRect mine = control->geometry();
    QLabel* nearest = nullptr;
    for (QLabel* label : s.labels) {
        const QRect r = label->geometry();
        if (r.top() >= mine.top() || mine.top() - r.bottom() > reach || !sharesColumn(r, mine))
            continue;
        if (heading && !heading(label))
            continue;
        if (!nearest || r.bottom() > nearest->geometry().bottom())
            nearest = label;
    }
    return nearest;
}

QSet<QString> wordsOf(const QString& text)
{
    QSet<QString> words;
    for (const QString& w : text.toLower().split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts))
        words.insert(w);
    return words;
}

// A tooltip that says nothing beyond the name is not read as news: the description takes its
// place. A reader names a labelled control by its caption and reads the description after it, so
// there the description says the rest of the name (a box's code and column), never the caption again,
// and then a tooltip's news.
// The text of the label whose buddy `control` is, as the bus gives it; empty without one.
QString labelOf(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return {};
    const auto nameOf = [](QLabel* label) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        return face ? face->text(QAccessible::Name).simplified() : QString();
    };
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == control)
            return nameOf(label);
    if (auto* caption = qobject_cast<QLabel*>(control->property(kLineCaptionProperty).value<QObject*>()))
        return nameOf(caption);
    return {};
}

// What `name` says beyond the caption `label` a reader names the control by.
QString beyondLabel(const QString& name, const QString& label)
{
    if (label.isEmpty() || label.compare(name, Qt::CaseInsensitive) == 0)
        return {};
    if (!name.startsWith(label, Qt::CaseInsensitive))
        return name;
    QString rest = name.mid(label.size());
    while (!rest.isEmpty() && (rest.front() == QLatin1Char(',') || rest.front().isSpace()))
        rest.remove(0, 1);
    return rest;
}

void describeBeyondNameOf(QWidget* control, const QString& name)
{
    const QString tip = control->toolTip().simplified();
    const bool tipNews = !tip.isEmpty() && !wordsOf(tip).subtract(wordsOf(name)).isEmpty();
    const QString rest = beyondLabel(name, labelOf(control));
    QStringList parts;
    if (!rest.isEmpty())
        parts << rest;
    if (tipNews)
        parts << tip;
    QString description = parts.join(QStringLiteral(". "));
    // Said already by the name: kept so that the tooltip is not read in its place.
    if (description.isEmpty() && !tip.isEmpty())
        description = name;
    setAccessibleDescriptionOnce(control, description);
}

// Each group of options is asked by the caption left of its first option on its line (else the
// one just above it): screen readers hear that question as every option's label.
void nameOptionGroups(const Surface& s)
{
    QHash<QButtonGroup*, QList<QRadioButton*>> groups;
    for (QObject* child : s.surface->children())
        if (auto* option = qobject_cast<QRadioButton*>(child); option && option->group() && !option->isHidden())
            groups[option->group()].append(option);
    for (const QList<QRadioButton*>& options : std::as_const(groups)) {
        QRadioButton* first = *std::min_element(options.begin(), options.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QList<QLabel*> captions = captionsLeftOf(s, first);
        if (captions.isEmpty())
            if (QLabel* above = captionAbove(s, first, {}, 2 * first->height()))
                captions.append(above);
        QLabel* question = captions.isEmpty() ? nullptr : captions.first();
        for (QRadioButton* option : options)
            option->setProperty(kQuestionProperty, QVariant::fromValue<QObject*>(question));
        if (question && !question->buddy() && !question->text().contains(QLatin1Char('&')))
            question->setBuddy(first);
    }
}

} // namespace

void setAccessibleNameOnce(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

void setAccessibleDescriptionOnce(QWidget* control, const QString& description)
{
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

QString spokenName(const QWidget* control)
{
    const QString label = labelOf(control);
    return label.isEmpty() ? control->accessibleName() : label;
}

void describeBeyondName(QWidget* control)
{
    describeBeyondNameOf(control, control->accessibleName());
}

void nameListPair(QLabel* fromCaption, QWidget* from, QLabel* toCaption, QWidget* to,
                  const std::array<QAbstractButton*, 4>& moves)
{
    for (auto [caption, list] : {std::pair(fromCaption, from), std::pair(toCaption, to)}) {
        setAccessibleNameOnce(list, captionText(caption));
        caption->setBuddy(list);
    }
    static const char* const kDoes[] = {"Add all", "Add", "Remove", "Remove all"};
    for (size_t i = 0; i < moves.size(); ++i)
        setAccessibleNameOnce(moves[i], QLatin1String(kDoes[i]));
}

void nameControlsFromCaptions(QWidget* surface, const std::function<bool(const QLabel*)>& isColumnHeading)
{
    Surface s;
    s.surface = surface;
    for (QObject* child : surface->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisibleTo(surface))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (saysSomething(captionText(label)))
                s.labels.append(label);
        } else if (w->focusPolicy() != Qt::NoFocus) {
            s.controls.append(w);
        }
    }
    for (QWidget* control : s.controls) {
        const QString given = control->property(kGivenName).toString();
        if (hasOwnText(control) || (!control->accessibleName().isEmpty() && control->accessibleName() != given))
            continue;
        QList<QLabel*> captions = captionsLeftOf(s, control);
        if (captions.isEmpty() && qobject_cast<QAbstractButton*>(control)) {
            if (QLabel* right = captionRightOf(s, control))
                captions.append(right);
        }
        if (captions.isEmpty()) {
            if (QLabel* above = captionAbove(s, control, {}, 2 * control->height()))
                captions.append(above);
        }
        QStringList parts;
        for (const QLabel* label : captions)
            parts << captionText(label);
        QString name = parts.join(QLatin1Char(' '));
        if (isColumnHeading) {
            QLabel* heading = captionAbove(s, control, isColumnHeading, surface->height());
            if (heading && !captions.contains(heading))
                name = name.isEmpty() ? captionText(heading) : name + QStringLiteral(", ") + captionText(heading);
        }
        if (name.isEmpty())
            name = control->toolTip().simplified();
        setAccessibleNameOnce(control, name);
        control->setProperty(kGivenName, name);
        // A caption with an ampersand would turn it into a shortcut and lose it from view. A
        // reader leaves out a description its caption holds as text: where that is the rest of
        // the name (a line letter "A"), the control is not labelled by the caption, and the
        // reader says the name whole.
        // A caption that labels a box before this one on its line labels this one too, where
        // its reading can say so: its description then says only the rest of its name.
        if (!captions.isEmpty() && !captions.first()->text().contains(QLatin1Char('&'))) {
            QLabel* first = captions.first();
            const QString caption = captionText(first);
            const QString rest = beyondLabel(name, caption);
            if (rest.isEmpty() || !caption.contains(rest, Qt::CaseInsensitive)) {
                if (!first->buddy())
                    first->setBuddy(control);
                else if (first->buddy() != control && takesLineCaption(control))
                    control->setProperty(kLineCaptionProperty, QVariant::fromValue<QObject*>(first));
            }
        }
        describeBeyondNameOf(control, name);
    }
    nameOptionGroups(s);
}

} // namespace tv
