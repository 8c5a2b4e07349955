/*
 * Checks the help file against the program by gathering the anchors of Help/tvhelp.html and the
 * help targets the program uses, then asking for an anchor for each target. The targets come from
 * two places: patterns run over the source text, and the declarations of the registered entry
 * screens. Each is turned into an anchor by the program's own URL functions, so the naming of
 * anchors is not repeated here. The patterns depend on how the sources are written, so a new way
 * of spelling a help call needs a pattern of its own. A second test compares the built copy of the
 * file with the one in the tree.
 */
#include "core/modWinHelp.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so a caller
// that needs the content has to check for that.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Takes the double-quoted value of an id or name attribute on any tag: id="intro" gives intro. A
// repeated anchor counts once.
QSet<QString> anchorsOf(const QString& html)
{
    QSet<QString> ids;
    static const QRegularExpression id(QStringLiteral("\\b(?:id|name)=\"([^\"]+)\""));
    for (auto it = id.globalMatch(html); it.hasNext();)
        ids.insert(it.next().captured(1));
    return ids;
}

// The keywords and help context numbers the program's sources hand the help calls: literal
// keywords, the help constants of the screens and the help numbers of their page declarations.
struct HelpCalls {
    QSet<QString> keywords;
    QSet<int> contexts;
};

// The windows whose pages may have no topic of their own: F1 there opens the window's topic,
// named by its module. Every entry screen's module counts, the declared ones and those whose
// module the source spells.
QSet<QString> screenModules()
{
    QSet<QString> modules;
    // A registered screen without a declaration yields null and is passed over here; its module
    // can still come from the source scan below.
    for (const QString& name : tv::registeredEntryScreens())
        if (const tv::EntryScreenDeclaration* d = tv::entryScreenDeclaration(name))
            modules.insert(d->module);
    static const QRegularExpression spelled(
        QStringLiteral("(?:d\\.module|kModule)\\s*=\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
    // Limits the scan to files that assign d.pages or d.module. A kModule constant in any other
    // file is not taken for a screen's module.
    static const QRegularExpression declaresPages(QStringLiteral("\\bd\\.pages\\s*=|\\bd\\.module\\s*="));
    const QDir root(tvtest::sourcePath(QString()));
    for (const char* folder : {"screens", "parameters"}) {
        QDirIterator files(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString text = readAll(files.next());
            if (!declaresPages.match(text).hasMatch())
                continue;
            for (auto it = spelled.globalMatch(text); it.hasNext();)
                modules.insert(it.next().captured(1));
        }
    }
    return modules;
}

HelpCalls helpCallsInSources()
{
    HelpCalls calls;
    // Sees only a keyword written as a literal in the second argument; one passed in a variable is
    // not collected.
    static const QRegularExpression keyword(
        QStringLiteral("ShowHelpKeyword\\(\\s*[\\w:]+\\s*,\\s*QStringLiteral\\(\"([^\"]+)\"\\)"));
    // A name that begins with kHelpFile is left out. An array does not match either, because its
    // brackets stand between the name and the equals sign; the next pattern reads those.
    static const QRegularExpression constant(QStringLiteral("\\bk(?!HelpFile)\\w*Help\\w*\\s*=\\s*(\\d+)"));
    // Captures all that stands between the braces, and the number pattern then splits it:
    // kHelpPages[2] = {104, 0}; gives 104 and 0.
    static const QRegularExpression array(QStringLiteral("\\bk\\w*Help\\w*\\[\\d*\\]\\s*=\\s*\\{([^;]*)\\};"));
    static const QRegularExpression context(QStringLiteral("helpContext\\s*=\\s*(\\d+)"));
    // Reads a page entry by its shape: a literal starting with ctl, a second literal, then the
    // help number.
    static const QRegularExpression page(
        QStringLiteral("QStringLiteral\\(\"ctl\\w+\"\\),\\s*QStringLiteral\\(\"[^\"]*\"\\),\\s*(\\d+)"));
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const QDir root(tvtest::sourcePath(QString()));
    for (const char* folder : {"core", "shell", "screens", "parameters", "printing", "batch", "certification", "exchange"}) {
        QDirIterator files(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString text = readAll(files.next());
            for (auto it = keyword.globalMatch(text); it.hasNext();)
                calls.keywords.insert(it.next().captured(1));
            // These three patterns each hold the number in their first group, so one loop serves
            // them all.
            for (const QRegularExpression* single : {&constant, &context, &page})
                for (auto it = single->globalMatch(text); it.hasNext();)
                    calls.contexts.insert(it.next().captured(1).toInt());
            for (auto it = array.globalMatch(text); it.hasNext();) {
                const QString list = it.next().captured(1);
                for (auto n = number.globalMatch(list); n.hasNext();)
                    calls.contexts.insert(n.next().captured(0).toInt());
            }
        }
    }
    // Every declared page of a registered screen, whatever the source spells.
    for (const QString& name : tv::registeredEntryScreens())
        if (const tv::EntryScreenDeclaration* d = tv::entryScreenDeclaration(name))
            for (const tv::EntryPageEntry& p : d->pages)
                calls.contexts.insert(p.helpContext);
    calls.contexts.remove(0);  // no topic: the help call does nothing
    return calls;
}

TEST(HelpFile, EveryKeywordAndContextTheProgramCallsHasItsTopic)
{
    const QString html = readAll(tvtest::sourcePath(QStringLiteral("Help/tvhelp.html")));
    ASSERT_FALSE(html.isEmpty()) << "Help/tvhelp.html is missing from the tree";
    const QSet<QString> anchors = anchorsOf(html);
    const HelpCalls calls = helpCallsInSources();
    // This and the next line guard against an empty scan: if the patterns stopped matching, the
    // loops below would have nothing to test and would pass.
    ASSERT_TRUE(calls.keywords.contains(QStringLiteral("Main Menu")));
    ASSERT_TRUE(calls.contexts.contains(104));  // the ROC/P district ADA screen's page
    for (const QString& k : calls.keywords) {
        // Only the part of the URL after the # is compared, as that is what names the place within
        // the file.
        const QString anchor = tv::helpKeywordUrl(tv::kHelpFileMain, k).fragment();
        EXPECT_TRUE(anchors.contains(anchor)) << "keyword \"" << k.toStdString() << "\" has no anchor " << anchor.toStdString();
    }
    const QSet<QString> modules = screenModules();
    // Known modules that must turn up, for the same reason as the known keyword and context above.
    ASSERT_TRUE(modules.contains(QStringLiteral("frmParam")));
    ASSERT_TRUE(modules.contains(QStringLiteral("frmCountyRevenueLimitFormO")));
    for (const QString& m : modules) {
        const QString anchor = tv::helpKeywordUrl(tv::kHelpFileMain, m).fragment();
        EXPECT_TRUE(anchors.contains(anchor)) << "screen " << m.toStdString() << " has no topic " << anchor.toStdString();
    }
    for (int c : calls.contexts) {
        const QString anchor = tv::helpContextUrl(tv::kHelpFileMain, c).fragment();
        EXPECT_TRUE(anchors.contains(anchor)) << "help context " << c << " has no anchor " << anchor.toStdString();
    }
    // Every link inside the file leads to one of its anchors.
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    // Follows only links that start with #; a link to another file or address is not looked at.
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        EXPECT_TRUE(anchors.contains(target)) << "dead link #" << target.toStdString();
    }
}

TEST(HelpFile, TheBuildPutsTheHelpFileBesideTheProgram)
{
    const QString built = QDir(qEnvironmentVariable("TV_BINARY_DIR")).filePath(QStringLiteral("Help/tvhelp.html"));
    // Without the variable the path above would be relative to the current directory, so the test
    // stops before reading anything.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("TV_BINARY_DIR"));
    // The files are read without newline translation, so a difference in line endings alone fails
    // the comparison.
    EXPECT_EQ(readAll(built), readAll(tvtest::sourcePath(QStringLiteral("Help/tvhelp.html"))))
        << built.toStdString() << " differs from the tree's";
}

} // namespace
