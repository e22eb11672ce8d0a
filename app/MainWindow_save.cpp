// The main window's checks of a save destination: free space, the save's estimated size and
// whether the destination's file system holds files of 4 GiB or more.
#include "MainWindow.h"

#include "Logger.h"
#include "SaveAsker.h"
#include "SaveDestinationChecks.h"
#include "SaveVideo.h"

namespace {
// The save dialog offers "DUZ Packed" when the packing library loads from the program's folder,
// and the space check of a DUZ save asks it for the packed frame size.
const bool packedLibraryChecksInstalled = (SaveVideo::installPackedLibraryChecks(), true);
}

uint64_t MainWindow::get_avail_space(const QString& path)
{
    return KX_SAVER::availableBytes(path);
}

bool MainWindow::check_avail_space(const QString& destination, uint32_t frame_count, KX_SAVER::STREAM_TYPE stream_type,
    uint32_t width, uint32_t height, uint32_t bit_mode, bool mono, uint64_t* space_calc)
{
    const KX_SAVER::SpaceCheck check = KX_SAVER::checkAvailSpace(destination, frame_count, stream_type, width, height,
        bit_mode, mono, space_calc);
    if (check.result == KX_SAVER::SpaceCheck::Ok)
        return true;
    if (!check.message.isEmpty())
        KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Critical, this, tr("Save Error"),
            check.result == KX_SAVER::SpaceCheck::UnknownSpace
                ? tr("Unable to determine the amount of space available.<p>Check to make sure your destination still "
                     "exists and there is sufficient space on the drive.")
                : tr("Not enough free space on device required:%1 free:%2").arg(check.required).arg(check.available));
    return false;
}

bool MainWindow::get_fs_name(const QString& path, QByteArray& fs_name)
{
    return KX_SAVER::fileSystemName(path, fs_name);
}

bool MainWindow::fs_supports_large_files(const QString& path)
{
    return KX_SAVER::fsSupportsLargeFiles(path);
}
