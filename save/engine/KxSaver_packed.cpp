// The saver base: the DUZ_PACKED output, forwarded to the packed-stream output.
#include "KxSaver.h"

#include "Logger.h"
#include "PackedStreamOutput.h"
#include "SaveShell.h"
#include "SourceText.h"

#include <QImage>

#include <cstring>

// Closes any writer left over from before, then opens the packed stream with the save's current
// settings. Returns 0 on success, otherwise the packed output's code; in that case the flags and
// writtenSeqs at the end are not reset.
int KxSaver::preparePackedWriter(const QByteArray& metadata)
{
    if (streamWriter) {
        KX_LOG_WARN() << Q_FUNC_INFO << "streamWriter is not nullptr!";
        finishSave();
    }
    // A stream handle of 0 means that no stream is open. An open one is closed before its owner is
    // replaced.
    if (packedOutput && packedOutput->getStreamHandle() != 0)
        packedOutput->closePackedStream();
    packedOutput = std::make_unique<SAVE_PACKED::PackedStreamOutput>();
    fileName.clear();

    // The record's bytes, copied so that the stream sees an aligned record; any other size is no
    // record at all.
    pm_metadata_type record{};
    // Empty metadata silently means no record. Any other wrong size is logged, and the stream is
    // still prepared, with a null record.
    const bool haveRecord = metadata.size() == qsizetype(sizeof(record));
    if (haveRecord)
        std::memcpy(&record, metadata.constData(), sizeof(record));
    else if (!metadata.isEmpty())
        KX_LOG_ERROR() << Q_FUNC_INFO << "The capture record has" << metadata.size() << "bytes, not" << sizeof(record);

    SAVE_PACKED::Settings settings;
    settings.streamType = streamType;
    settings.imageInputType = imageInputType;
    settings.clipStart = clipStart;
    settings.frameCount = frameCount;
    // The lens as the main window's lens page shows it.
    if (const KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance()) {
        if (const std::optional<KX_SAVER::LensValues> lens = shell->lens_values())
            settings.lens = SAVE_PACKED::LensInfo { lens->name, lens->focal_length, lens->f_number };
    }
    // The packed output gets its path through this callback. createFilePath runs first because
    // destPath is read after it; its code is passed back.
    const int rc = packedOutput->preparePackedWriter(haveRecord ? &record : nullptr, settings, [this](QString& path) {
        const int made = createFilePath();
        path = destPath;
        return made;
    });
    if (rc != 0)
        return rc;
    createdOutputFile = true;
    outputFinished = false;
    writerClosed = false;
    writtenSeqs.assign(frameCount, false);
    return 0;
}

bool KxSaver::hasPackedStream() const
{
    return packedOutput && packedOutput->getStreamHandle() != 0;
}

bool KxSaver::saveToPackedStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry, uint32_t& placeSeq)
{
    if (!hasPackedStream()) {
        last_err_msg = KX_LOG::plainText(
            QStringLiteral("No packed stream is open for the save. [Frame: %1]").arg(seq));
        KX_LOG_ERROR() << Q_FUNC_INFO << last_err_msg.logged;
        return false;
    }
    // A re-sent frame belongs at retryFrame, not at seq. With clipStart 10 and retryFrame 12,
    // placeSeq becomes 12 - 10 + 1 = 3, the third entry of writtenSeqs.
    if (retry) {
        packedOutput->setRetryFrame(retryFrame.load());
        placeSeq = retryFrame.load() - clipStart + 1;
    }
    bool written = false;
    if (imageInputType == KX_SAVER::TIF_RAW) {
        // An older camera's frame is a TIFF file: the stream takes its decoded pixels.
        const QImage image = QImage::fromData(data, int(len), "TIF");
        if (image.isNull()) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to load the data into a QImage." << "imageDataSeqNbr:" << seq;
            last_err_msg
                = KX_LOG::userText([&]() -> QString { return tr("Frame %1 is not a readable TIFF image.").arg(seq); });
            return false;
        }
        written = packedOutput->saveToPackedStream(image, seq, retry);
    } else {
        written = packedOutput->saveToPackedStream(data, len, seq, retry);
    }
    if (!written) {
        // The packed output's own reason comes first; the general text is used only when it gives
        // none, so that a refusal has a message.
        last_err_msg = packedOutput->getLastErrorText();
        if (last_err_msg.isEmpty())
            last_err_msg
                = KX_LOG::userText([&]() -> QString { return tr("The packed stream did not accept frame %1.").arg(seq); });
    }
    return written;
}

// Passes a lost frame on to the open stream. Without one, the result is true only if the output
// was already finished.
bool KxSaver::packedLostFrame()
{
    if (!hasPackedStream())
        return outputFinished;
    if (packedOutput->lostFrame())
        return true;
    last_err_msg = packedOutput->getLastErrorText();
    return false;
}
