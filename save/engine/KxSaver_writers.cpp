// The saver base: frame writers, the end of the output and its status, and the clean-up of an
// output that a failed or cancelled save left behind.
#include "KxSaver.h"

#include "Logger.h"
#include "PackedStreamOutput.h"
#include "SaveDestinationChecks.h"
#include "SourceText.h"
#include "kxPixmap.h"

#include "kx_durations.h"
#include "kx_image.h"
#include "kx_video.h"
#include "kx_video_stream.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cerrno>

namespace {

// Only the two BMP layouts have a format of their own here; each other type is treated as JPEG, so
// a new image type needs its own case.
TVK_VIDEO::IMAGE_FORMAT imageFormatFor(KX_SAVER::IMAGE_TYPE type)
{
    switch (type) {
    case KX_SAVER::BMP: return TVK_VIDEO::KX_BMP_IMAGE;
    case KX_SAVER::BMP_PLANAR: return TVK_VIDEO::KX_BMP_PLANAR_IMAGE;
    default: return TVK_VIDEO::KX_JPEG_IMAGE;
    }
}

// "3, 7-9" for the unset entries of written, numbered from first.
QString missingList(const std::vector<bool>& written, uint32_t first, uint32_t* count)
{
    // Trace for entries 1 to 9 with 3, 7, 8 and 9 unset and first = 1: i stops at 2 and gives "3",
    // then at 6, where j runs on to 8 and gives "7-9". The count is 1 + 3 = 4.
    QStringList parts;
    *count = 0;
    size_t i = 0;
    while (i < written.size()) {
        if (written[i]) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < written.size() && !written[j + 1])
            ++j;
        *count += uint32_t(j - i + 1);
        parts << (i == j ? QString::number(first + i) : QStringLiteral("%1-%2").arg(first + i).arg(first + j));
        // Entry j + 1 is either set or past the end, so the scan can go on there without counting
        // an entry twice.
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

bool folderHoldsFiles(const QString& folder)
{
    // Hidden and system files count as content, and so do files in subfolders; empty subfolders do
    // not. The search ends at the first hit, so a large folder costs little.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

}  // namespace

std::unique_ptr<TVK_VIDEO::KxVideoStream> KxSaver::createVideoWriter(const std::string& path)
{
    // AVI is the only type tested for, so each other type that gets here becomes MP4. Only the MP4
    // writer takes the H.264 quality, speed and keyframe settings.
    if (streamType == KX_SAVER::AVI)
        return TVK_VIDEO::KxVideo::CreateAVIVideoStreamWriter(path, playbackRate, frameWidth, frameHeight, frameCount);
    return TVK_VIDEO::KxVideo::CreateMP4VideoStreamWriter(path, playbackRate, frameWidth, frameHeight, frameCount,
        h264Quality, TVK_VIDEO::H264_SPEEDS(h264Speed), h264AllKeyframes ? 1 : 60);
}

// Puts the disk-full explanation in front of text when the video writer's last I/O error was
// ENOSPC, and otherwise returns text unchanged. It asks streamWriter, so it has to be called
// before closeStreamWriter resets that pointer.
QString KxSaver::withWriterCause(const QString& text) const
{
    if (!streamWriter || streamWriter->GetIoError() != ENOSPC)
        return text;
    return tr("Error: %1").arg(KX_SAVER::diskFullText(destPath)) + QLatin1Char(' ') + text;
}

// Marks the place of a written frame. Numbers start at 1, so frame 1 is entry 0; zero and the
// reserved numbers have no place. Marking a frame twice changes nothing.
void KxSaver::noteFrameWritten(uint32_t seq)
{
    if (seq == 0 || isReservedSeqNumber(seq))
        return;
    // A number beyond the expected count makes the list longer. With 3 entries and seq 5 it grows
    // to 5, and entry 4 then counts as missing until it is written.
    if (writtenSeqs.size() < seq)
        writtenSeqs.resize(seq, false);
    writtenSeqs[seq - 1] = true;
}

// Writes one frame or block by one of four routes: its own file, a place in the CAP file, the
// packed stream or the video writer. The routes only set written, placeSeq and the error text; the
// bookkeeping for all of them is done once at the end. The result is true only if the data was
// written, so a frame dropped after the end also gives false, and lastOfferDropped tells the two
// apart.
bool KxSaver::saveToStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry)
{
    // The timer is made on demand because closeStreamWriter discards it.
    if (!writeTimer)
        writeTimer = std::make_unique<TVK_VIDEO::KxDurations>();
    writeTimer->Start();
    lastOfferDropped = false;
    KX_LOG::UserText localError;
    bool written = false;
    uint32_t placeSeq = seq; // the frame whose place this write fills

    // In a CAP save the blocks with reserved numbers go to files of their own, so they take the
    // folder route and can still be written after the CAP file was finished.
    const bool folderType = !isSingleFileType(streamType) || (streamType == KX_SAVER::CAP_PARTITION && isReservedSeqNumber(seq));
    if (outputFinished && !folderType) {
        // The output was already finished: the frame is neither written nor an error.
        KX_LOG_WARN() << Q_FUNC_INFO << "Frame" << seq << "arrived after the output was finished; released unwritten.";
        lastOfferDropped = true;
    } else if (!data) {
        // nothing to write
    } else if (folderType) {
        // Frame numbers start at 1 but file names are built from an index that starts at 0: seq 5
        // passes 4.
        buildFileName(fileName, seq - 1, retry);
        // Created with the default mode, so that the user's umask decides who may read the frames;
        // a link at the frame's name is not followed.
        QFile file(fileName);
        QString openError;
        if (KX_SAVER::openForWriting(file, QIODevice::Truncate | QIODevice::Unbuffered, &openError) != 0) {
            last_err_msg = KX_LOG::plainText(openError);
            KX_LOG_ERROR() << Q_FUNC_INFO << "Image save error on open:" << last_err_msg.logged
                           << "file:" << fileName;
        } else {
            const bool complete = KX_SAVER::writeAll(file, reinterpret_cast<const char*>(data), len);
            // The cause is taken before the close, which forgets it.
            const QString reason = KX_SAVER::isDiskFull(file) ? KX_SAVER::diskFullText(fileName) : file.errorString();
            file.close();
            // Both checks are needed: the write can come up short, or it can be complete and the
            // close can still report an error. The message uses the cause saved before the close
            // in the first case and the file's current error in the second.
            if (!complete || file.error() != QFileDevice::NoError) {
                const auto say = [&]() -> QString { return tr("Error: %1").arg(complete ? file.errorString() : reason); };
                last_err_msg = KX_LOG::userText(say);
                KX_LOG_ERROR() << Q_FUNC_INFO << "Image write error:" << last_err_msg.logged;
                // A truncated frame file must not look like a frame.
                QFile::remove(fileName);
            } else {
                written = true;
            }
        }
    } else if (streamType == KX_SAVER::CAP_PARTITION) {
        // For CAP blocks retryFrame is used as the index itself, without subtracting clipStart as
        // the video route does. With retryFrame 4 the block goes to 4 * blobSize and fills place
        // 5; a first-time block with seq 5 lands at the same offset.
        const uint64_t index = retry ? uint64_t(retryFrame.load()) : uint64_t(seq) - 1;
        placeSeq = uint32_t(index + 1);
        // The product is computed in 64 bits because a CAP file can pass 4 GiB: 5000 blocks of
        // 1048576 bytes already need an offset of 5242880000.
        const uint64_t offset = uint64_t(blobSize) * index;
        if (!capFile) {
            const auto say
                = []() -> QString { return tr("Error: %1").arg(QStringLiteral("no CAP file is open for the save.")); };
            last_err_msg = KX_LOG::userText(say);
            KX_LOG_ERROR() << Q_FUNC_INFO << "CAP error:" << last_err_msg.logged;
        } else if (!capFile->seek(qint64(offset)) || !KX_SAVER::writeAll(*capFile, reinterpret_cast<const char*>(data), len)) {
            const auto say = [&]() -> QString {
                return tr("Error: %2")
                    .arg(KX_SAVER::isDiskFull(*capFile) ? KX_SAVER::diskFullText(destPath)
                                                        : capFile->errorString());
            };
            last_err_msg = KX_LOG::userText(say);
            KX_LOG_ERROR() << Q_FUNC_INFO << "CAP error:" << last_err_msg.logged;
        } else {
            written = true;
        }
    } else if (streamType == KX_SAVER::DUZ_PACKED) {
        // placeSeq goes in by reference: for a re-sent frame the packed route replaces it with the
        // frame's real place.
        written = saveToPackedStream(data, len, seq, retry, placeSeq);
    } else if (!streamWriter) {
        last_err_msg
            = KX_LOG::plainText(QStringLiteral("No video writer is open for the save. [Frame: %1]").arg(seq));
        KX_LOG_ERROR() << Q_FUNC_INFO << last_err_msg.logged;
    } else {
        if (!streamWriter->IsStreamReady())
            KX_LOG_WARN() << Q_FUNC_INFO << "!streamWriter->IsStreamReady().  do_retry:" << (retry ? "true" : "false")
                          << "IsStreamWriterComplete():"
                          << (streamWriter->IsStreamWriterComplete() ? "Video Completed" : "Not Complete");
        const uint8_t* frame = data;
        uint32_t frameLen = len;
        KX_SAVER::IMAGE_TYPE frameType = imageInputType;
        bool haveFrame = true;
        // The video writer gets frames in imageOutputType. A frame that already has that type is
        // passed on as received, without being decoded and encoded again.
        if (imageOutputType != imageInputType) {
            if (!conversionTimer)
                conversionTimer = std::make_unique<TVK_VIDEO::KxDurations>();
            conversionTimer->Start();
            conversionBuffer.clear();
            QImage image;
            if (!image.loadFromData(data, int(len))) {
                KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to kxPixmap::loadFromData the image for video stream writer.";
                localError = KX_LOG::userText([]() -> QString { return tr("[Unable To Load Frame Pixmap]"); });
                // Dropping the image keeps the previous frame's picture from being offered again
                // in place of this one.
                streamImage.reset();
                haveFrame = false;
            } else {
                KX_IMAGING::saveImage(image, &conversionBuffer, imageOutputType,
                    KX_IMAGING::jpegQuality(imageOutputType == KX_SAVER::JPEG ? jpegQuality : -1));
                // From here frame points into conversionBuffer, so the buffer must not be changed
                // before the writer has been given the image.
                frame = reinterpret_cast<const uint8_t*>(conversionBuffer.constData());
                frameLen = uint32_t(conversionBuffer.size());
                frameType = imageOutputType;
            }
            conversionTimer->Stop();
        }
        if (haveFrame) {
            if (!streamImage) {
                if (frameType == KX_SAVER::BMP_PLANAR)
                    KX_LOG_DEBUG() << Q_FUNC_INFO << "Allocating KX_BMP_PLANER KxImage object imageDataLen[" << frameLen << "].";
                // The image object is made for the first frame and reused for later ones, so its
                // format stays that of the first frame until it is reset.
                streamImage = TVK_VIDEO::KxImage::CreateImage(imageFormatFor(frameType));
            }
            if (streamImage)
                streamImage->AttachImagePkg(TVK_VIDEO::KxImagePkg::CreateImagePkg(frame, frameLen));
            // No image data after attaching means that the bytes were not in the expected format.
            // The object is dropped, so the next frame starts with a new one.
            if (!streamImage || !streamImage->HasImageData()) {
                localError = KX_LOG::userText([&]() -> QString {
                    return tr("[Expected Frame Format: %1 but Frame Received is not in that Format.")
                        .arg(imageTypeToQString(frameType));
                });
                streamImage.reset();
            }
        }
        TVK_VIDEO::STREAM_STATUS status;
        if (retry) {
            // The writer counts frames from 0 within the clip. With clipStart 10 and retryFrame 12
            // the frame at index 2 is replaced, and place 3 is marked as written.
            const uint32_t index = retryFrame.load() - clipStart;
            placeSeq = index + 1;
            status = streamWriter->EditVideoFrame(index, streamImage);
        } else {
            // This call is made even when the frame could not be loaded, with a null image. The
            // returned status decides whether the frame counts as written, and localError only
            // adds its cause to the message.
            status = streamWriter->AddVideoFrame(streamImage);
        }
        if (status == TVK_VIDEO::STREAM_READY || status == TVK_VIDEO::STREAM_COMPLETED) {
            written = true;
        } else {
            std::string text;
            streamWriter->LogStreamStatus(text, true);
            const auto say = [&](const QString& local) -> QString {
                QString error = tr("%2[Frame: %1]").arg(seq).arg(QString::fromStdString(text));
                if (!local.isEmpty())
                    error += tr("%1").arg(local);
                return withWriterCause(error);
            };
            // The text is built twice, from localError.shown for the user and from
            // localError.logged for the log, so that each version carries the matching wording of
            // the cause.
            last_err_msg
                = { say(localError.shown), KX_LOG::sourceText([&]() -> QString { return say(localError.logged); }) };
            KX_LOG_ERROR() << Q_FUNC_INFO << last_err_msg.logged;
        }
    }

    if (written) {
        lastWritten = fileName;
        lastSeqWritten = seq;
        // This counts successful writes, not different frames: a frame that is written and later
        // re-sent adds 2 here but fills one entry of writtenSeqs.
        ++framesWritten;
        noteFrameWritten(placeSeq);
    }
    writeTimer->Stop();
    lastSeqAttempted = seq;
    // A frame dropped after the end is no failure. Missing data is one, although it leaves
    // last_err_msg as it was.
    lastWriteFailed = !written && !lastOfferDropped;
    return written;
}

// Opens the CAP file and starts its incomplete note. Returns 0, or the open error's code, in which
// case capFile stays empty and neither the flags nor the note are touched.
int KxSaver::openCapFile()
{
    // Deleting the old object also closes its file, which may be the one about to be opened.
    delete capFile.data();
    auto* file = new QFile(destPath, this);
    // This has to be asked before the open, which creates the file. The answer decides whether
    // cleanUpIncompleteOutput may delete it: a CAP file that was there before is left alone.
    const bool existed = QFileInfo::exists(destPath);
    // Blocks go straight to the file: a failed write is known at once, with its cause. A link at
    // the name is not followed.
    QString openError;
    if (const int code = KX_SAVER::openForWriting(*file, QIODevice::Unbuffered, &openError); code != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << QStringLiteral("Unable to create file %1 err:%2").arg(destPath, openError);
        delete file;
        return code;
    }
    capFile = file;
    createdOutputFile = !existed;
    outputFinished = false;
    writtenSeqs.assign(frameCount, false);
    // The note lies beside the CAP file, under its name plus the suffix; cleanUpIncompleteOutput
    // builds the same name when it removes an empty output.
    notePath = destPath + QString::fromStdString(TVK_VIDEO::KxVideo::GetIncompleteFileSuffix());
    // Written before the first block, so that an interrupted save still leaves a sign that the
    // file is incomplete.
    writeIncompleteNote(QStringLiteral("CAP file is being written or its save was interrupted.\n"));
    return 0;
}

int KxSaver::createContainerFile()
{
    // The writers open the container by its name: it is made (or emptied) here first, without
    // following a link at the name, so that they find a plain file of this user's there.
    QFile file(destPath);
    QString openError;
    const int code = KX_SAVER::openForWriting(file, QIODevice::Truncate, &openError);
    if (code != 0)
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to create video container file %1 err: %2").arg(destPath, openError);
    return code;
}

// Sets up an AVI or MP4 save in a fixed order: finish an old writer, settle the path, create the
// container, reset the state, then create the writer. Returns 0 only when streamWriter is ready
// for frames.
int KxSaver::prepareStreamWriter()
{
    if (!isVideoStreamType(streamType)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Called with non-video streamType:" << uint32_t(streamType)
                      << " and imageType:" << uint32_t(imageInputType);
        return 14;
    }
    fileName.clear();
    if (streamWriter) {
        KX_LOG_WARN() << Q_FUNC_INFO << "streamWriter is not nullptr!";
        // This comes before createFilePath, because the old writer's messages still name the old
        // destPath.
        finishSave();
    }
    if (const int rc = createFilePath(); rc != 0)
        return rc;
    if (const int rc = createContainerFile(); rc != 0)
        return rc;
    // Set as soon as the container exists, before the checks that can still fail, so that
    // cleanUpIncompleteOutput removes the empty file after a failed set-up.
    createdOutputFile = true;
    outputFinished = false;
    writtenSeqs.assign(frameCount, false);
    if (playbackRate == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("A playback rate of zero was unexpected while preparing stream writer to save: %1.").arg(destPath);
        return 22;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Creating Video Stream Writer for:" << destPath;
    if (streamType == KX_SAVER::DUZ_PACKED) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No support for video streamType: " << uint32_t(streamType);
        return 22;
    }
    streamWriter = createVideoWriter(destPath.toStdString());
    if (!streamWriter) {
        // Without a writer no frame could be written: the set-up fails.
        KX_LOG_ERROR() << Q_FUNC_INFO << "Created empty streamWriter for: " << destPath;
        return 22;
    }
    writerClosed = false;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Successfully created Video Stream Writer for:"
                   << QString::fromStdString(streamWriter->GetFileName());
    return 0;
}

// Closes whichever of the video writer and packed stream is open and returns false if either ended
// incomplete. Sets outputFrames, which framesHeld needs afterwards. An error text that is already
// there is kept, since the earlier failure is the likelier cause.
bool KxSaver::closeStreamWriter()
{
    // From now on getWriterStatus reports nothing, until a new writer is prepared.
    writerClosed = true;
    conversionTimer.reset();
    writeTimer.reset();
    bool complete = true;
    if (streamWriter) {
        // (placeholders of missed frames included: the file holds them in their places)
        outputFrames = streamWriter->GetLastFrameAdded();
        const TVK_VIDEO::STREAM_STATUS status = streamWriter->CloseStream();
        if (status != TVK_VIDEO::STREAM_CLOSED) {
            std::string text;
            streamWriter->LogStreamStatus(text, false);
            KX_LOG_WARN() << Q_FUNC_INFO << "Stream writer did not produce a complete video:" << QString::fromStdString(text);
            if (last_err_msg.isEmpty())
                last_err_msg = KX_LOG::userText([&]() -> QString {
                    return withWriterCause(
                        QStringLiteral("Stream writer did not produce a complete video: %1")
                            .arg(QString::fromStdString(text)));
                });
            complete = false;
        }
        streamWriter.reset();
        streamImage.reset();
    }
    if (packedOutput && !packedOutput->isWriterClosed()) {
        // Both counts are taken while the stream is still open; the first one is needed for the
        // message if the close fails.
        const uint32_t written = packedOutput->getFramesWritten();
        outputFrames = packedOutput->framesInStream();
        if (!packedOutput->closePackedStream()) {
            KX_LOG_WARN() << Q_FUNC_INFO << "The packed stream is incomplete after" << written << "frames.";
            if (last_err_msg.isEmpty())
                last_err_msg = KX_LOG::plainText(
                    QStringLiteral("The packed stream is incomplete: %1 of %2 frames were written.")
                        .arg(written)
                        .arg(uint32_t(writtenSeqs.size())));
            complete = false;
        }
    }
    if (!complete)
        KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText([]() -> QString {
            return tr("Recommended review of tvk_video* log to look for any video creation issues.");
        });
    return complete;
}

// Ends a single-file output and returns false if it is incomplete. Folder types return at once,
// since each frame file was closed when it was written, and outputFinished stays unchanged for
// them.
bool KxSaver::finishSave()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "streamType: " << streamTypeToQString(streamType, true);
    bool ok = true;
    if (streamType != KX_SAVER::CAP_PARTITION && !isVideoStreamType(streamType))
        return true;
    if (capFile) {
        // The result of the flush is kept because the close can clear the file's error. Either one
        // failing makes the CAP file count as bad.
        const bool flushed = capFile->flush();
        capFile->close();
        if (!flushed || capFile->error() != QFileDevice::NoError) {
            if (last_err_msg.isEmpty())
                last_err_msg = KX_LOG::userText([&]() -> QString { return tr("Error: %2").arg(capFile->errorString()); });
            KX_LOG_ERROR() << Q_FUNC_INFO << "CAP error:" << last_err_msg.logged;
            ok = false;
        }
        capFile->deleteLater();
        capFile = nullptr;
    }
    if (isVideoStreamType(streamType) && !closeStreamWriter())
        ok = false;
    // Set even after a failed close: saveToStream then drops late frames rather than reporting
    // that no writer is open.
    outputFinished = true;
    return ok;
}

// Fills in the progress and returns true only when there is a status text to show. A false result
// can still carry counts: for folder and CAP saves they come from framesWritten, and ok tells
// whether the last write succeeded.
bool KxSaver::getWriterStatus(QString& text, uint32_t& frameCountOut, uint32_t& framesAdded,
    uint32_t& framesEncoded, bool& ok, bool& complete)
{
    framesAdded = framesEncoded = 0;
    ok = complete = false;
    if (writerClosed)
        return false;
    if (!isVideoStreamType(streamType)) {
        framesAdded = framesEncoded = framesWritten;
        ok = !lastWriteFailed;
        return false;
    }
    if (streamType == KX_SAVER::DUZ_PACKED) {
        if (!hasPackedStream())
            return false;
        const bool produced = packedOutput->getPackedStreamStatus(text, frameCountOut, framesAdded, framesEncoded, ok, complete);
        if (produced && !ok)
            last_err_msg = packedOutput->getLastErrorText();
        return produced;
    }
    if (!streamWriter)
        return false;
    frameCountOut = streamWriter->GetFrameCount();
    framesAdded = streamWriter->GetLastFrameAdded();
    framesEncoded = streamWriter->GetFramesEncodedCount();
    const TVK_VIDEO::STREAM_STATUS status = streamWriter->IsStreamWriterComplete();
    // Waiting for a placeholder is normal progress, so it counts as ok; only STREAM_COMPLETED sets
    // complete.
    if (status == TVK_VIDEO::STREAM_READY || status == TVK_VIDEO::STREAM_COMPLETED || status == TVK_VIDEO::PLACEHOLDER_WAIT) {
        text = QStringLiteral("Writing encoded frame [%1] of [%2] to video.").arg(framesEncoded).arg(frameCountOut);
        ok = true;
        complete = status == TVK_VIDEO::STREAM_COMPLETED;
    } else {
        std::string status_text;
        streamWriter->LogStreamStatus(status_text, false);
        last_err_msg = KX_LOG::userText([&]() -> QString {
            return withWriterCause(tr("DATA: framesAdded[%1] framesEncoded[%2] frameCount[%3] %4")
                                       .arg(framesAdded)
                                       .arg(framesEncoded)
                                       .arg(frameCountOut)
                                       .arg(QString::fromStdString(status_text)));
        });
        text = last_err_msg.shown;
        ok = false;
    }
    return true;
}

void KxSaver::writeIncompleteNote(const QString& text)
{
    if (notePath.isEmpty())
        return;
    // Written over in place, so that the note keeps the room it took when the save began.
    QFile note(notePath);
    const QByteArray bytes = text.toUtf8();
    // ReadWrite opens without truncating, so a shorter text would leave the end of the old one
    // behind. If 40 bytes replace 60, the resize cuts off the last 20.
    if (!note.open(QIODevice::ReadWrite) || note.write(bytes) != bytes.size() || !note.resize(bytes.size()))
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write the note" << notePath
                       << KX_LOG::errorName(note.error());
}

void KxSaver::removeIncompleteNote()
{
    if (!notePath.isEmpty())
        QFile::remove(notePath);
    // Clearing the path also turns later calls of writeIncompleteNote into no-ops, until a path is
    // set again.
    notePath.clear();
}

// Tells how many frames the output spans. For video it is the count taken at the close,
// placeholders included, so closeStreamWriter must have run, and it is 0 if no real frame was
// written. Otherwise it is the place of the last written frame: set, unset, set, unset gives 3.
uint32_t KxSaver::framesHeld() const
{
    if (isVideoStreamType(streamType))
        return framesWritten.load() > 0 ? outputFrames : 0;
    for (size_t i = writtenSeqs.size(); i > 0; --i)
        if (writtenSeqs[i - 1])
            return uint32_t(i);
    return 0;
}

// Brings a failed or cancelled output to an honest state: an empty one that this save created is
// removed, a partial one is kept, with its metadata adjusted or its gaps named in a note. For
// video, finishSave has to come first, since framesHeld relies on the counts taken there.
void KxSaver::cleanUpIncompleteOutput()
{
    uint32_t missing = 0;
    // Gaps in a single file are numbered from 1, those in a folder from clipStart. With clipStart
    // 10, an unset third entry is listed as 12.
    const QString list = missingList(writtenSeqs, isSingleFileType(streamType) ? 1 : clipStart, &missing);
    const QString suffix = QString::fromStdString(TVK_VIDEO::KxVideo::GetIncompleteFileSuffix());

    if (streamType == KX_SAVER::CAP_PARTITION || isVideoStreamType(streamType)) {
        // Without a path, or with a file that this save did not create, nothing is deleted or
        // rewritten.
        if (destPath.isEmpty() || !createdOutputFile)
            return;
        if (framesWritten == 0) {
            KX_LOG_INFO() << Q_FUNC_INFO << "Removing the empty output" << destPath;
            QFile::remove(destPath);
            QFile::remove(destPath + suffix);
            notePath.clear();
            describeSavedFrames(0);
            return;
        }
        // The metadata written before the frames describes those the file holds. (A CAP file's
        // blocks are no frames: its metadata describes the session it belongs to.)
        if (streamType != KX_SAVER::CAP_PARTITION)
            describeSavedFrames(framesHeld());
        if (streamType == KX_SAVER::CAP_PARTITION) {
            if (missing > 0)
                writeIncompleteNote(QStringLiteral("CAP file is incomplete: %1 of %2 blocks are missing.\nMissing blocks: %3\n")
                                        .arg(missing)
                                        .arg(writtenSeqs.size())
                                        .arg(list));
            else
                removeIncompleteNote();
        }
        return;
    }

    // Folder types: the metadata describes the frames up to the last one written (those missing
    // before it are named by the note).
    if (!destPath.isEmpty())
        describeSavedFrames(framesHeld());
    const QString folder = QDir::cleanPath(destPath);
    // The folder is deleted only if this save made it and it holds no file at any depth. The
    // recursive removal then takes away nothing but empty subfolders.
    if (createdDestFolder && QFileInfo(folder).isDir() && !folderHoldsFiles(folder)) {
        KX_LOG_INFO() << Q_FUNC_INFO << "Removing the empty folder" << folder;
        QDir(folder).removeRecursively();
        removeIncompleteNote();
        return;
    }
    // An earlier note is replaced by the list of gaps, or removed when each place was filled after
    // all, for example by re-sent frames.
    if (missing > 0)
        writeIncompleteNote(QStringLiteral("Image stack is incomplete: %1 of %2 frames are missing.\nMissing frames: %3\n")
                                .arg(missing)
                                .arg(writtenSeqs.size())
                                .arg(list));
    else
        removeIncompleteNote();
}
