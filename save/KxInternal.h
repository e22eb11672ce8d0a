#pragma once

// The binding of the run-time library libtvk_internal, which writes packed raw (DUZ) streams. The
// program does not link against the library: the first use loads "libtvk_internal.so" by its
// absolute path in the program's own folder (never through the loader's search path) and each
// accessor resolves one export by name. A failed load is retried on every use; once loaded, the
// library stays loaded until the process ends.

#include "tvk_internal.h"

#include <QString>

class KxInternal {
public:
    // File name of the library beside the program.
    static constexpr const char* LIBRARY_FILE_NAME = "libtvk_internal.so";

    // The binding, or null when the library cannot be loaded (logged on every failed attempt).
    static KxInternal* factory();
    // True once a load has succeeded.
    static bool isLoaded();

    // The folder the library is loaded from: the program's folder unless set (tests). Setting it
    // affects the next load attempt only; a loaded library stays.
    static void setLibraryFolder(const QString& folder);
    static QString libraryFolder();
    static QString libraryPath();

    // Each accessor returns the export's address, or null when the library is not loaded or does
    // not export the name.
    TVK_INTERNAL::kxCreatePackStreamerFn getHandleFuncPtr() const;
    TVK_INTERNAL::kxAddPackedDataFn getAddPackedFuncPtr() const;
    TVK_INTERNAL::kxAddTiffImageDataFn getAddTiffFuncPtr() const;
    TVK_INTERNAL::kxAddPlaceholderFn getAddPlaceholderFuncPtr() const;
    TVK_INTERNAL::kxReplaceFrameFn getReplaceFrameFuncPtr() const;
    TVK_INTERNAL::kxReplacePackedDataFn getReplacePackedFuncPtr() const;
    TVK_INTERNAL::kxGetPackStatisticsFn getGetStatisticsFuncPtr() const;
    TVK_INTERNAL::kxIsPackStreamerFinishedFn geIsFinishedFuncPtr() const;
    TVK_INTERNAL::kxClosePackStreamerFn getClosePackFuncPtr() const;
    TVK_INTERNAL::kxGetPackedSizeFn getPackedSizeFuncPtr() const;

private:
    KxInternal() = default;
};
