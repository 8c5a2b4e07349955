/*
 * Opens and closes a page's fields to suit the district, by matching one rule chosen in the layout
 * against the semicolon-separated Tag of the controls. SetLEAType is the way in: for the word and
 * grade rules it first puts the bound fields back to their designed state, then lets the rule
 * change them. The controls' own enabled flags are the state these methods share, so the later
 * step wins.
 */
#include "shell/EntryPage.h"

#include "core/LeaAttributes.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "platform/ControlTag.h"

#include <QSet>
#include <algorithm>

// The enabling rules read from the fields' Tags: the LEA's type and grades, and the pages' own rules.

namespace tv {

// EntryScreen::Resize can call this at every layout, so the reset before a word or grade rule
// matters: without it, closings made for an earlier district type would pile up. LeaRule::None
// returns at once and skips the caption tokens too.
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
    // No reset here: the rule only closes, and a field it does not match keeps its state. Type
    // "Elem" gives the word "high", which closes a Tag "x;high" and leaves "x;elem" alone; case
    // matters.
    case LeaRule::ClosingWords: {
        const QString word = context.DistrictType == QLatin1String("Elem")   ? QStringLiteral("high")
                             : context.DistrictType == QLatin1String("high") ? QStringLiteral("elem")
                                                                             : QString();
        applyTagRule([&word](const QStringList& elements, QWidget*) -> std::optional<bool> {
            if (elements.contains(QLatin1String("disabled")) || (!word.isEmpty() && elements.contains(word)))
                return false;
            return std::nullopt;
        });
        break;
    }
    }
    applyCaptionTokens(context.ReportYear);
}

void EntryPage::resetEnabling()
{
    for (QWidget* control : m_controls) {
        const PageField& f = m_layout.fields.at(m_declared.value(control));
        // Unbound controls have no designed state to restore and stay as they are.
        if (!f.isBound())
            continue;
        // Where the layout sets tagDisables, a "disabled" element keeps the field closed even if
        // f.enabled is true.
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
    // The word is that of the opposite type. Any other kind leaves it empty, and then only
    // "disabled" closes a field.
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

// Decides both ways, unlike the word rule: a matching code opens even a field designed as closed,
// and a Tag without one closes it. If lowestGrade is above highestGrade the set stays empty, so
// every field with a grade Tag closes.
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

// The rule is not asked about controls without Tag elements, and an empty answer leaves the
// control's state alone.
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
    // Asked relative to the page, so a field still counts as enabled while EntryScreen has the
    // whole page disabled.
    return w && w->isEnabledTo(const_cast<EntryPage*>(this));
}

// Trims the parts and drops empty ones: "elem; ;high " gives "elem" and "high".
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

} // namespace tv
