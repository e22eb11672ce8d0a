/*
 * Loads the library on first demand and hands out its exports as typed function pointers.
 * factory() does the load under a mutex and then publishes one KxInternal through an atomic
 * pointer. The accessors go through resolve(), which looks at that pointer first, so they give
 * null until factory() has succeeded. KxInternal itself holds no data; the shared state sits in
 * one Binding.
 */
#include "KxInternal.h"

#include "Logger.h"
#include "SourceText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>
#include <mutex>

namespace {

// The export names the program binds.
const char* const kCreatePackStreamer = "kxCreatePackStreamer";
const char* const kAddPackedData = "kxAddPackedData";
const char* const kAddTiffImageData = "kxAddTiffImageData";
const char* const kAddPlaceholder = "kxAddPlaceholder";
const char* const kReplaceFrame = "kxReplaceFrame";
const char* const kReplacePackedData = "kxReplacePackedData";
const char* const kGetPackStatistics = "kxGetPackStatistics";
const char* const kIsPackStreamerFinished = "kxIsPackStreamerFinished";
const char* const kClosePackStreamer = "kxClosePackStreamer";
const char* const kGetPackedSize = "kxGetPackedSize";

struct Binding {
    std::mutex mutex;  // guards loading and the folder
    QLibrary library;  // no parent; never unloaded
    QString folder;
    // Set once, after a successful load, and not cleared again. Non-null therefore tells readers
    // without the lock that the library is ready.
    std::atomic<KxInternal*> instance{nullptr};
};

Binding& binding()
{
    // Created on first use and never destroyed: the library stays loaded while any thread may still
    // call into it during the process's end.
    static Binding* const b = new Binding;
    return *b;
}

// applicationDirPath() needs an application object. Without one, the link to the running
// executable is resolved and its last path element dropped: "/opt/app/bin/viewer" gives
// "/opt/app/bin".
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// The cast cannot be checked, so each accessor must pair the function type with the export
// constant of the same function. accessor only serves the log line.
template <typename Fn>
Fn resolve(const char* accessor, const char* name)
{
    Binding& b = binding();
    // QLibrary::resolve would try to load the library by itself, bypassing the path check and the
    // lock in factory(), so an unloaded library has to stop here.
    if (!b.instance.load(std::memory_order_acquire)) {
        KX_LOG_DEBUG() << accessor << KxInternal::LIBRARY_FILE_NAME << "is not loaded.";
        return nullptr;
    }
    return reinterpret_cast<Fn>(b.library.resolve(name));
}

}  // namespace

KxInternal* KxInternal::factory()
{
    Binding& b = binding();
    if (KxInternal* ready = b.instance.load(std::memory_order_acquire))
        return ready;
    std::lock_guard lock(b.mutex);
    // Another thread may have finished the load while this one waited for the mutex.
    if (KxInternal* ready = b.instance.load(std::memory_order_acquire))
        return ready;
    // Read directly, because libraryFolder() would lock the same non-recursive mutex again and
    // deadlock.
    const QString folder = b.folder.isEmpty() ? programFolder() : b.folder;
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(LIBRARY_FILE_NAME));
    // Set anew on each attempt, so a folder changed after a failure counts at the next try.
    b.library.setFileName(path);
    bool loaded = false;
    // A relative name could send the loader to its search path; such a path is not tried and ends
    // in the failure branch.
    if (QFileInfo(path).isAbsolute()) {
        // the loader's error text is made here: in English, for the log
        KX_LOG::SourceLanguageScope english;
        loaded = b.library.load();
    }
    if (!loaded) {
        KX_LOG_DEBUG() << "static KxInternal* KxInternal::factory()" << path << "did not load."
                       << b.library.errorString();
        return nullptr;
    }
    KX_LOG_DEBUG() << "static KxInternal* KxInternal::factory()" << path << "has loaded.";
    auto* created = new KxInternal;
    // Stored last, with release order, so a thread that sees the pointer also sees the loaded
    // library.
    b.instance.store(created, std::memory_order_release);
    return created;
}

bool KxInternal::isLoaded()
{
    return binding().instance.load(std::memory_order_acquire) != nullptr;
}

// libraryFolder() and libraryPath() report the new folder at once, even if the library was already
// loaded from another one. An empty folder brings back the program's own.
void KxInternal::setLibraryFolder(const QString& folder)
{
    Binding& b = binding();
    std::lock_guard lock(b.mutex);
    b.folder = folder;
}

QString KxInternal::libraryFolder()
{
    Binding& b = binding();
    std::lock_guard lock(b.mutex);
    return b.folder.isEmpty() ? programFolder() : b.folder;
}

QString KxInternal::libraryPath()
{
    return QDir(libraryFolder()).absoluteFilePath(QString::fromLatin1(LIBRARY_FILE_NAME));
}

// Like the accessors after it, looks the export up anew on each call and keeps nothing; the caller
// has to test for null even after factory() succeeded.
TVK_INTERNAL::kxCreatePackStreamerFn KxInternal::getHandleFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxCreatePackStreamerFn>("KxInternal::getHandleFuncPtr()", kCreatePackStreamer);
}

TVK_INTERNAL::kxAddPackedDataFn KxInternal::getAddPackedFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxAddPackedDataFn>("KxInternal::getAddPackedFuncPtr()", kAddPackedData);
}

TVK_INTERNAL::kxAddTiffImageDataFn KxInternal::getAddTiffFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxAddTiffImageDataFn>("KxInternal::getAddTiffFuncPtr()", kAddTiffImageData);
}

TVK_INTERNAL::kxAddPlaceholderFn KxInternal::getAddPlaceholderFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxAddPlaceholderFn>("KxInternal::getAddPlaceholderFuncPtr()", kAddPlaceholder);
}

TVK_INTERNAL::kxReplaceFrameFn KxInternal::getReplaceFrameFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxReplaceFrameFn>("KxInternal::getReplaceFrameFuncPtr()", kReplaceFrame);
}

TVK_INTERNAL::kxReplacePackedDataFn KxInternal::getReplacePackedFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxReplacePackedDataFn>("KxInternal::getReplacePackedFuncPtr()", kReplacePackedData);
}

TVK_INTERNAL::kxGetPackStatisticsFn KxInternal::getGetStatisticsFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxGetPackStatisticsFn>("KxInternal::getGetStatisticsFuncPtr()", kGetPackStatistics);
}

TVK_INTERNAL::kxIsPackStreamerFinishedFn KxInternal::geIsFinishedFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxIsPackStreamerFinishedFn>("KxInternal::geIsFinishedFuncPtr()",
                                                             kIsPackStreamerFinished);
}

TVK_INTERNAL::kxClosePackStreamerFn KxInternal::getClosePackFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxClosePackStreamerFn>("KxInternal::getClosePackFuncPtr()", kClosePackStreamer);
}

TVK_INTERNAL::kxGetPackedSizeFn KxInternal::getPackedSizeFuncPtr() const
{
    return resolve<TVK_INTERNAL::kxGetPackedSizeFn>("KxInternal::getPackedSizeFuncPtr()", kGetPackedSize);
}
