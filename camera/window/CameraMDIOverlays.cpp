// The camera window and the video view's information overlays: what the overlays read of this
// window, and burning them into the frames of a save.
#include "CameraMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "Logger.h"
#include "PlaybackMetadata.h"
#include "SaveVideo.h"
#include "kxPixmap.h"

#include <QGraphicsScene>
#include <QtEndian>

#include <cmath>

namespace {

constexpr uint32_t REG_JPEG_QUALITY = 0xC0AC;

} // namespace

OverlayStatusStrip* CameraMDI::overlay_status_strip() const
{
    return camera_info;
}

bool CameraMDI::overlay_clip_values(int* current, int* start, int* end) const
{
    if (!review_strip)
        return false;
    review_strip->get_clip_values(*current, *start, *end);
    return true;
}

bool CameraMDI::has_frame_time(uint32_t frame) const
{
    if (review_strip && frame == review_strip->get_frame_base() && std::abs(trigger_time) > 1e-12)
        return true;
    const uint32_t size = get_pfmd_size();
    if (!raw_metadata.isEmpty() && size >= 8 && frame >= raw_metadata_first) {
        const quint64 offset = static_cast<quint64>(frame - raw_metadata_first) * size;
        if (offset + size <= static_cast<quint64>(raw_metadata.size()))
            return true;
    }
    return pfmd_cache.contains(frame);
}

bool CameraMDI::has_overlays() const
{
    return video_player && video_player->has_overlays();
}

bool CameraMDI::render_start(uint32_t* width, uint32_t* height)
{
    if (!video_player)
        return false;
    // The burnt frames hold the camera's frame between the strips: a view that has shown no frame
    // yet gets a blank one of the camera's size first, so that the strips are laid out around it
    // (else they would cover the frames drawn into the scene).
    QPixmap shown;
    video_player->get_pixmap(shown);
    if (shown.isNull()) {
        const int frame_width = static_cast<int>(read_camera_cache(0xD300, nullptr));
        const int frame_height = static_cast<int>(read_camera_cache(0xD304, nullptr));
        if (frame_width > 0 && frame_height > 0) {
            QPixmap blank(frame_width, frame_height);
            blank.fill(Qt::black);
            video_player->show_pixmap(blank);
        }
    }
    video_player->render_start();
    const QGraphicsScene* scene = video_player->get_render_scene();
    if (!scene)
        return false;
    *width = static_cast<uint32_t>(std::trunc(scene->sceneRect().width()));
    *height = static_cast<uint32_t>(std::trunc(scene->sceneRect().height()));
    return true;
}

void CameraMDI::merge_overlay(uint32_t seq, KX_MEMPOOL::KxImageBuffer* frame)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "seq_number:" << seq;
    if (KxSaver::isReservedSeqNumber(seq))
        return;
    if (!frame) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The image buffer pointer is null!";
        return;
    }
    if (!video_player || !save_video)
        return;
    QPixmap pixmap;
    pixmap.loadFromData(frame->GetImageDataPtr(), frame->GetImageDataLen());
    const uint32_t f = seq + save_video->getClipStart() - 1;

    // The frame's own record in the status strip and the record cache, for the overlays' items.
    const uint32_t record_length = get_pfmd_size();
    QByteArray record;
    if (!raw_metadata.isEmpty() && seq >= 1) {
        const quint64 offset = static_cast<quint64>(seq - 1) * record_length;
        if (offset + record_length <= static_cast<quint64>(raw_metadata.size())) {
            record = raw_metadata.mid(static_cast<qsizetype>(offset), record_length);
            if (is_vardo()) {
                // an older record's first four words are stored most significant byte first
                for (int word = 0; word < 4; ++word) {
                    char* p = record.data() + 4 * word;
                    qToLittleEndian(qFromBigEndian<uint32_t>(p), p);
                }
            }
        }
    } else if (!pfmd_file_path.isEmpty()) {
        METADATA::PlaybackMetadata meta;
        meta.setRawMetadataFile(pfmd_file_path, static_cast<int>(record_length));
        if (std::unique_ptr<QByteArray> found { meta.getRawPFMD(f, is_vardo()) })
            record = *found;
    }
    if (!record.isEmpty()) {
        if (camera_info)
            camera_info->set_pfmd(&record);
        pfmd_cache.insert(f, record);
    }

    video_player->render_add_image(pixmap);
    video_player->render_update_overlays(f, camera_info, nullptr);
    if (!video_player->get_render_scene()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No scene_ptr - did you render_start?";
        return;
    }
    const QImage burnt = video_player->render_frame();
    const uint32_t quality = read_camera_cache(REG_JPEG_QUALITY, nullptr);
    QByteArray bytes;
    KX_IMAGING::saveImage(burnt, &bytes, save_video->getImageInputType(), quality > 0 ? static_cast<int>(quality) : -1);
    const uint32_t stored = frame->ReplaceImageBytes(static_cast<uint32_t>(bytes.size()),
        reinterpret_cast<const uint8_t*>(bytes.constData()));
    if (bytes.isEmpty() || stored != static_cast<uint32_t>(bytes.size()))
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The merge-overlay image replacement operation failed!";
}
