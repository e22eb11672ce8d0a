// The explorer's listing reader and the folder chooser's, on one listing document per input.
#include "FuzzSupport.h"
#include "MediaListing.h"

using namespace CAM_EXPLORE;

namespace {
QString listing_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    selvane_fuzz::silence_log();
    listing_path = selvane_fuzz::scratch_folder() + QStringLiteral("/camera_stacks.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The camera never announces more than this; the explorer does not read a longer one.
    if (size > kMaxListingBytes)
        return -1;
    selvane_fuzz::write_file(listing_path, data, size);
    QString error;
    for (const int row : { ROW_STACK, ROW_VIDEO, ROW_CAPTURE }) {
        const std::optional<MediaListing> listing = readListing(listing_path, row, &error);
        if (!listing)
            continue;
        for (const FILE_INFO& entry : listing->entries)
            if (!isPlainName(entry.name))
                __builtin_trap(); // a name that could leave the chosen folder came through
    }
    if (const auto folders = readFolderListing(listing_path, &error))
        for (const FILE_INFO& entry : *folders)
            if (!isPlainName(entry.name))
                __builtin_trap();
    return 0;
}
