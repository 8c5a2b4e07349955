// The opens of the C library are taken over by the test program's own (the program's libraries
// find these first), so no header of the C library is included here: it renames them.
#include "support/ReadFault.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <mutex>

namespace {

// The C library's own values on Linux.
constexpr int kAccessModes = 03;
constexpr int kReadOnly = 0;
constexpr int kCreate = 0100;
constexpr int kTemporaryFile = 020000000 | 0200000;

std::mutex guard;
QByteArray failedEnding;
std::atomic<int> refusedOpens{0};

bool refuses(const char* path, int flags)
{
    if ((flags & kAccessModes) != kReadOnly || !path)
        return false;
    std::lock_guard<std::mutex> lock(guard);
    return !failedEnding.isEmpty() && QByteArray(path).endsWith(failedEnding);
}

int modeOf(int flags, va_list args)
{
    return (flags & kCreate) != 0 || (flags & kTemporaryFile) == kTemporaryFile ? va_arg(args, int) : 0;
}

template <typename Open>
Open next(const char* name)
{
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
}

using PathOpen = int (*)(const char*, int, ...);
using FolderOpen = int (*)(int, const char*, int, ...);

bool refused(const char* path, int flags)
{
    if (!refuses(path, flags))
        return false;
    ++refusedOpens;
    errno = EIO;
    return true;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    static const PathOpen real = next<PathOpen>("open");
    return refused(path, flags) ? -1 : real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    static const FolderOpen real = next<FolderOpen>("openat");
    return refused(path, flags) ? -1 : real(folder, path, flags, mode);
}

// The same functions under their large-file names.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

} // extern "C"

namespace tvtest {

ReadFault::ReadFault(const QString& ending)
{
    std::lock_guard<std::mutex> lock(guard);
    failedEnding = QFile::encodeName(ending);
    refusedOpens = 0;
}

ReadFault::~ReadFault()
{
    std::lock_guard<std::mutex> lock(guard);
    failedEnding.clear();
}

int ReadFault::refused() const
{
    return refusedOpens;
}

} // namespace tvtest
