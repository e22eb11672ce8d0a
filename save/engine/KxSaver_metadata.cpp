// The saver base: the metadata files of a save, forwarded to the metadata-file writer with the
// save's current names and options.
#include "KxSaver.h"

#include "RawToXML.h"
#include "SaveMetadataFiles.h"

SaveMetadataFiles& KxSaver::metadataFiles()
{
    return metadataFiles(frameCount.load());
}

void KxSaver::describeSavedFrames(uint32_t saved)
{
    // Against the whole save's count: a round of re-sent frames counts only its own in frameCount.
    metadataFiles(uint32_t(writtenSeqs.size())).describeSavedFrames(saved);
}

SaveMetadataFiles& KxSaver::metadataFiles(uint32_t count)
{
    if (!metadataWriter)
        metadataWriter = std::make_unique<SaveMetadataFiles>();
    MetadataFileSettings s;
    s.destPath = destPath;
    s.fileExtension = fileExtension;
    s.streamType = streamType;
    s.imageInputType = imageInputType;
    s.clipStart = clipStart;
    s.frameCount = count;
    s.saveMetadataCfg = saveMetadataCfg;
    s.savePfmd = savePfmd;
    s.createXml = createXml;
    s.h264Speed = h264Speed;
    s.h264Quality = h264Quality;
    s.h264AllKeyframes = h264AllKeyframes;
    if (imageInputType == KX_SAVER::JPEG && count == 1 && !isSingleFileType(streamType)) {
        // a single JPEG image lies beside the folder name: its metadata beside it, under its name
        if (writtenSeqs.size() == 1 && writtenSeqs.front())
            s.frameFile = lastWritten;
        else
            buildFileName(s.frameFile, 0, false);
    }
    metadataWriter->configure(s);
    return *metadataWriter;
}

bool KxSaver::savePartitionMetadata(QByteArray* capture, uint32_t red, uint32_t green, uint32_t blue)
{
    return metadataFiles().savePartitionMetadata(capture, red, green, blue);
}

bool KxSaver::saveRawMetadata(const QByteArray* perFrame, const pm_metadata_type* capture, uint32_t red,
    uint32_t green, uint32_t blue)
{
    return metadataFiles().saveRawMetadata(perFrame, capture, red, green, blue);
}
