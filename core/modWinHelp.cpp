/*
 * Turns a help file number plus a keyword, context number or anchor into a local file address with
 * a fragment, and passes it to a replaceable opener. The Show functions build the address and go
 * through open, which tells the user when the file is missing or cannot be shown. The folder and
 * the opener live in function-local statics that all calls share, so changing either one affects
 * the next call.
 */
#include "core/modWinHelp.h"

#include "core/PromptService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

QString& programFolder()
{
    static QString folder;
    return folder;
}

HelpOpener& opener()
{
    static HelpOpener open;
    return open;
}

// Letters and digits are lower-cased and a run of anything else becomes one hyphen, so "Form
// J-18/19 " gives "form-j-18-19".
QString anchorText(const QString& text)
{
    QString anchor;
    for (QChar c : text.trimmed()) {
        if (c.isLetterOrNumber())
            anchor += c.toLower();
        else if (!anchor.endsWith(QLatin1Char('-')))
            anchor += QLatin1Char('-');
    }
    while (anchor.endsWith(QLatin1Char('-')))
        anchor.chop(1);
    return anchor;
}

void open(int helpFileId, const QUrl& url)
{
    const QString path = SetHelpStrings(helpFileId);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        showMessage(QStringLiteral("The help file is missing:\n%1").arg(QDir::toNativeSeparators(path)),
                    PromptIcon::Warning);
        return;
    }
    const HelpOpener& run = opener();
    // An empty std::function would throw when called, so it is tested first; no opener and an
    // opener answering false end in the same message.
    if (!run || !run(url)) {
        showMessage(QStringLiteral("The help file could not be opened:\n%1").arg(QDir::toNativeSeparators(path)),
                    PromptIcon::Warning);
    }
}

QUrl urlWithAnchor(int helpFileId, const QString& anchor)
{
    const QString path = SetHelpStrings(helpFileId);
    if (path.isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(anchor);
    return url;
}

} // namespace

QString SetHelpStrings(int helpFileId)
{
    if (helpFileId != kHelpFileMain)
        return {};
    const QString folder = programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
    return QDir(folder).filePath(QStringLiteral("Help/tvhelp.html"));
}

QUrl helpKeywordUrl(int helpFileId, const QString& keyword)
{
    return urlWithAnchor(helpFileId, QStringLiteral("keyword-") + anchorText(keyword));
}

QUrl helpContextUrl(int helpFileId, int contextNumber)
{
    return urlWithAnchor(helpFileId, QStringLiteral("context-%1").arg(contextNumber));
}

QUrl helpTopicUrl(int helpFileId, const QString& anchor)
{
    return urlWithAnchor(helpFileId, anchor);
}

void ShowHelpKeyword(int helpFileId, const QString& keyword)
{
    open(helpFileId, helpKeywordUrl(helpFileId, keyword));
}

void ShowHelpSecondary(int helpFileId, int contextNumber)
{
    open(helpFileId, helpContextUrl(helpFileId, contextNumber));
}

void ShowHelpTopic(int helpFileId, const QString& anchor)
{
    open(helpFileId, helpTopicUrl(helpFileId, anchor));
}

void setHelpProgramFolder(const QString& folder)
{
    programFolder() = folder;
}

HelpOpener setHelpOpener(HelpOpener replacement)
{
    // The old opener is moved out before the new one takes its place, so a caller can put it back
    // later.
    HelpOpener previous = std::move(opener());
    opener() = std::move(replacement);
    return previous;
}

} // namespace tv
