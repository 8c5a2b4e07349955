#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace tv {

// Every control of an entry page may carry a `Tag` text (a dynamic property): its kind for the
// record binding ("Z", "I", "cbo", "chk") or the enabling words and grade codes of its page.
inline constexpr const char* kTagProperty = "Tag";

inline QString controlTag(const QObject* control)
{
    return control ? control->property(kTagProperty).toString() : QString();
}

inline void setControlTag(QObject* control, const QString& tag)
{
    if (control)
        control->setProperty(kTagProperty, tag);
}

} // namespace tv
