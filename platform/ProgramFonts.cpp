/*
 * Maps the font family a layout asks for to one of three DejaVu families, and loads the files that
 * hold those families into Qt's font database. Registration tries the caller's folder before the
 * system folders, file by file, and remembers across calls which files are already in. The mapping
 * goes by name alone and does not check that the family it answers was registered.
 */
#include "platform/ProgramFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutex>
#include <QSet>

namespace tv {

namespace {

// Where the fonts package puts the same files, for a program run from its build folder.
const char* const kSystemFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                      "/usr/share/fonts/dejavu"};

bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool isMonoName(const QString& family)
{
    for (const char* name : {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys", "Terminal",
                             "DejaVu Sans Mono", "monospace", "Monaco"})
        if (sameName(family, name))
            return true;
    return false;
}

bool isSerifName(const QString& family)
{
    for (const char* name : {"Times New Roman", "Times", "Georgia", "Garamond", "Book Antiqua", "Century Schoolbook",
                             "Bookman Old Style", "Palatino Linotype", "DejaVu Serif", "serif"})
        if (sameName(family, name))
            return true;
    return false;
}

} // namespace

QString programSansFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString programMonoFamily()
{
    return QStringLiteral("DejaVu Sans Mono");
}

QString programSerifFamily()
{
    return QStringLiteral("DejaVu Serif");
}

QStringList programFontFiles()
{
    return {QStringLiteral("DejaVuSans.ttf"),     QStringLiteral("DejaVuSans-Bold.ttf"),
            QStringLiteral("DejaVuSansMono.ttf"), QStringLiteral("DejaVuSansMono-Bold.ttf"),
            QStringLiteral("DejaVuSerif.ttf"),    QStringLiteral("DejaVuSerif-Bold.ttf")};
}

QStringList registerProgramFonts(const QString& folder)
{
    // The lock is held for the whole call, so two threads cannot both find a file missing from the
    // set and add it twice.
    static QMutex mutex;
    static QSet<QString> registered;
    const QMutexLocker lock(&mutex);

    QStringList folders{folder};
    for (const char* f : kSystemFolders)
        folders << QString::fromLatin1(f);
    QStringList families;
    for (const QString& file : programFontFiles()) {
        if (registered.contains(file))
            continue;
        for (const QString& dir : folders) {
            const QString path = QDir(dir).filePath(file);
            // An empty folder is skipped because QDir would take it as the current directory.
            if (dir.isEmpty() || !QFileInfo(path).isFile())
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            // A file Qt cannot load is not marked as registered, so the next folder or a later
            // call can still supply it.
            if (id < 0)
                continue;
            registered.insert(file);
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!families.contains(family))
                    families << family;
            break;
        }
    }
    return families;
}

QString programFontFamily(const QString& designFamily, bool fixedPitch)
{
    // The flag is tested before the name: "Times New Roman" with fixedPitch set gives the mono
    // family, not the serif one.
    if (fixedPitch || isMonoName(designFamily))
        return programMonoFamily();
    if (isSerifName(designFamily))
        return programSerifFamily();
    return programSansFamily();
}

} // namespace tv
