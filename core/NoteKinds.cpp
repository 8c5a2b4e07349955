#include "core/NoteKinds.h"

#include <iterator>

namespace tv {

namespace {

struct Kind {
    int logonUserGroup;
    const char* word;
};

constexpr Kind kKinds[] = {{2, "COUNTY"}, {3, "DISTRICT"}, {4, "CHARTER"}, {5, "SELPA"}, {7, "TAX"}};

} // namespace

QStringList noteKindWords()
{
    QStringList words;
    for (const Kind& k : kKinds)
        words << QLatin1String(k.word);
    return words;
}

QString noteKindWord(int logonUserGroup)
{
    for (const Kind& k : kKinds)
        if (k.logonUserGroup == logonUserGroup)
            return QLatin1String(k.word);
    return {};
}

QString plainNoteKind(const QString& stored)
{
    qsizetype end = stored.size();
    while (end > 0 && (stored[end - 1].isSpace() || stored[end - 1] == QChar(0)))
        --end;
    const QString word = stored.left(end);
    for (const Kind& k : kKinds)
        if (word.compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0)
            return QLatin1String(k.word);
    return {};
}

} // namespace tv
