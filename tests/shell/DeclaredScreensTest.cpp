#include "core/CheckStep.h"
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

// A line that asks for a form's check names the control the form's screen offers for it: Save
// where the screen's Save records the check, else Check/Save.
TEST(DeclaredScreens, TheCheckStepALineNamesIsTheOneTheFormsScreenOffers)
{
    int saving = 0;
    for (const QString& name : tv::registeredEntryScreens()) {
        const tv::EntryScreenDeclaration* d = tv::entryScreenDeclaration(name);
        if (!d)
            continue;
        EXPECT_EQ(tv::checkStep(name), d->saveStampsCheck ? QStringLiteral("Save") : QStringLiteral("Check/Save"))
            << name.toStdString();
        saving += d->saveStampsCheck ? 1 : 0;
    }
    EXPECT_EQ(tv::checkStep(QStringLiteral("Gate")), QStringLiteral("Save"));
    EXPECT_GT(saving, 4);
}

} // namespace
