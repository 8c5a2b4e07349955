#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The access key of a caption ("Chec&k/Save" -> K), or none.
QChar accessKey(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// Alt and a letter reaches one button of a screen: no two bar buttons share a key.
TEST(DeclaredScreens, NoTwoButtonsOfAScreenShareAnAccessKey)
{
    int screens = 0;
    for (const QString& name : tv::registeredEntryScreens()) {
        const tv::EntryScreenDeclaration* d = tv::entryScreenDeclaration(name);
        if (!d)
            continue;
        ++screens;
        QMap<QChar, QString> taken;
        auto take = [&](const QString& caption) {
            const QChar key = accessKey(caption);
            if (key.isNull())
                return;
            EXPECT_FALSE(taken.contains(key)) << name.toStdString() << ": \"" << caption.toStdString() << "\" and \""
                                              << taken.value(key).toStdString() << "\" share Alt+"
                                              << QString(key).toStdString();
            taken.insert(key, caption);
        };
        for (const tv::EntryButton& b : d->buttons)
            take(b.caption);
    }
    EXPECT_GT(screens, 20);
}

} // namespace
