/*
 * Walks a database file's header and free-page list from its raw bytes and stops at the first
 * thing that does not hold, giving it as text. The backup check runs this walk first and goes on
 * to the whole-file check only when the walk finds nothing. Beside the text the walk sets a flag
 * that tells a file that could not be read from one whose content is wrong; the backup check turns
 * that flag into its verdict, while the plain structure check drops it.
 */
#include "core/DatabaseStructure.h"

#include "core/DatabaseCheck.h"
#include "core/WholeCheck.h"

#include <QByteArray>
#include <QFile>
#include <vector>

namespace tv {

namespace {

// The walk, with `*unread` set where the file itself could not be read (opened, sought, read):
// that says nothing of what it holds.
QString walkStructure(const QString& path, bool* unread)
{
    // Fields are checked in an order that later steps rely on: the page size before it divides the
    // length, and the page count before it bounds the free-page list.
    QFile file(path);
    const auto readFailed = [&](const QString& why) {
        *unread = true;
        return why;
    };
    if (!file.open(QIODevice::ReadOnly))
        return readFailed(file.errorString());
    const qint64 size = file.size();
    // The database header is 100 bytes; the eight after it begin the first page's b-tree header,
    // so byte 100 gives that page's kind.
    const QByteArray header = file.read(108);
    if (file.error() != QFileDevice::NoError)
        return readFailed(file.errorString());
    // The length 16 takes in the text's closing zero byte, which is part of the magic.
    if (header.size() < 108 || !header.startsWith(QByteArray("SQLite format 3", 16)))
        return QStringLiteral("the file does not begin with a database header");
    const quint32 pageSize = headerPageSize(header);
    if (pageSize == 0)
        return QStringLiteral("the header's page size %1 is none that SQLite writes")
            .arg((quint8(header[16]) << 8) | quint8(header[17]));
    // Bytes 18 and 19 are the write and read versions: 1 for a rollback journal, 2 for a
    // write-ahead log.
    for (const int at : {18, 19})
        if (header[at] != 1 && header[at] != 2)
            return QStringLiteral("the header's file format versions are %1 and %2")
                .arg(int(quint8(header[18])))
                .arg(int(quint8(header[19])));
    // Byte 20 is the space reserved at the end of each page. SQLite needs at least 480 usable
    // bytes, so a 512-byte page may reserve 32 but not 33.
    const quint32 usable = pageSize - quint8(header[20]);
    if (usable < 480)
        return QStringLiteral("the header reserves %1 bytes of each page").arg(int(quint8(header[20])));
    if (quint8(header[21]) != 64 || quint8(header[22]) != 32 || quint8(header[23]) != 32)
        return QStringLiteral("the header's payload fractions are %1, %2 and %3, not 64, 32 and 32")
            .arg(int(quint8(header[21])))
            .arg(int(quint8(header[22])))
            .arg(int(quint8(header[23])));
    if (const quint32 format = headerNumber(header, 44); format < 1 || format > 4)
        return QStringLiteral("the header's schema format is %1").arg(format);
    if (const quint32 encoding = headerNumber(header, 56); encoding < 1 || encoding > 3)
        return QStringLiteral("the header's text encoding is %1").arg(encoding);
    if (size % pageSize != 0)
        return QStringLiteral("the file's length %1 is not a whole number of %2-byte pages").arg(size).arg(pageSize);
    // The header's count holds when the change counter beside it matches; a copy is a whole file,
    // exactly as long as the pages it counts.
    const qint64 filePages = size / pageSize;
    // The file's length stands as the page count where the header's own count is zero or stale.
    qint64 pages = filePages;
    if (const quint32 counted = headerNumber(header, 28); counted > 0 && headerNumber(header, 24) == headerNumber(header, 92)) {
        if (counted != filePages)
            return QStringLiteral("the header counts %1 pages, the file holds %2").arg(counted).arg(filePages);
        pages = counted;
    }
    if (pages < 1)
        return QStringLiteral("the file holds no page");
    // The schema's table begins on the first page, after the header.
    if (const quint8 kind = quint8(header[100]); kind != 0x0D && kind != 0x05)
        return QStringLiteral("the first page is no table page (kind %1)").arg(int(kind));
    // Zero passes: the field is only filled in databases with auto-vacuum.
    if (const quint32 root = headerNumber(header, 52); root > pages)
        return QStringLiteral("the header's largest root page %1 lies beyond the file's %2 pages").arg(root).arg(pages);

    // The free-page list: trunk pages, each naming the next trunk and its leaves, as many pages
    // in all as the header counts, each inside the file and listed once.
    const quint32 declared = headerNumber(header, 36);
    // The first page holds the header and is never free, so even a database with nothing else in
    // use has one free page fewer than it has pages.
    if (qint64(declared) >= pages)
        return QStringLiteral("the header counts %1 free pages of %2").arg(declared).arg(pages);
    // Indexed by page number, which starts at 1, hence the extra element. usablePage tests the
    // range before it looks here, so a wild page number from the file never reaches the vector.
    std::vector<bool> seen(size_t(pages) + 1, false);
    const auto usablePage = [&](quint32 page) { return page >= 2 && qint64(page) <= pages && !seen[page]; };
    quint32 listed = 0;
    // A trunk page starts with two four-byte numbers, the next trunk and the leaf count; the rest
    // are leaf numbers. With 4096 usable bytes that is 1024 - 2 = 1022 leaves.
    const quint32 leavesPerTrunk = usable / 4 - 2;
    // The next trunk is read at the end of the body. A list that loops back on itself still ends,
    // because a page already marked in `seen` is refused.
    for (quint32 trunk = headerNumber(header, 32); trunk != 0;) {
        if (!usablePage(trunk))
            return QStringLiteral("the free-page list leads to page %1, which is not a free page of the file").arg(trunk);
        seen[trunk] = true;
        if (++listed > declared)
            return QStringLiteral("the free-page list holds more than the %1 pages the header counts").arg(declared);
        // Pages count from 1, so page 3 of a file with 4096-byte pages starts at byte 8192. The
        // product is taken in 64 bits, as large files pass the 32-bit range.
        if (!file.seek(qint64(trunk - 1) * pageSize))
            return readFailed(file.errorString());
        const QByteArray page = file.read(pageSize);
        // The page lies within the length measured above, so a short read counts as a failure to
        // read and not as damage.
        if (page.size() != int(pageSize))
            return readFailed(QStringLiteral("page %1 cannot be read: %2").arg(trunk).arg(file.errorString()));
        const quint32 leaves = headerNumber(page, 4);
        // This must come before the loop, since it keeps every leaf number within the page: with
        // 1022 leaves the last is read at 8 + 4 * 1021 = 4092.
        if (leaves > leavesPerTrunk)
            return QStringLiteral("the free-page list's page %1 names %2 pages, more than a page holds").arg(trunk).arg(leaves);
        for (quint32 i = 0; i < leaves; ++i) {
            const quint32 leaf = headerNumber(page, 8 + 4 * int(i));
            if (!usablePage(leaf))
                return QStringLiteral("the free-page list names page %1, which is not a free page of the file").arg(leaf);
            // Leaves are only marked and counted; their content means nothing and is not read.
            seen[leaf] = true;
            if (++listed > declared)
                return QStringLiteral("the free-page list holds more than the %1 pages the header counts").arg(declared);
        }
        trunk = headerNumber(page, 0);
    }
    // A list that is too long has already returned from the loop, so what is left to find here is
    // one that ends early.
    if (listed != declared)
        return QStringLiteral("the header counts %1 free pages, the free-page list holds %2").arg(declared).arg(listed);
    return {};
}

} // namespace

QString structureFault(const QString& path)
{
    bool unread = false;
    // A file that cannot be read also gives a text here, so a result that is not empty does not by
    // itself mean damage.
    return walkStructure(path, &unread);
}

WholeCheck backupCheck(const QString& path)
{
    bool unread = false;
    const QString fault = walkStructure(path, &unread);
    if (fault.isEmpty())
        return checkFileWhole(path);
    WholeCheck check;
    // `unread` has to be asked first: a failed read gives a text too, and would otherwise pass for
    // damage.
    check.verdict = unread ? WholeCheck::Verdict::Unread : WholeCheck::Verdict::Damaged;
    check.detail = fault;
    return check;
}

QString backupCheckFault(const QString& path)
{
    const WholeCheck check = backupCheck(path);
    return check.verdict == WholeCheck::Verdict::Sound ? QString() : check.detail;
}

} // namespace tv
