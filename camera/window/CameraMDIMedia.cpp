// The media list of a newer camera: asked for by writing 0 to 0xC0B0 whenever a read of 0xC068
// completes, collected in 512-byte reads of the buffer, parsed once whole and handed to the
// listeners (save dialog, media explorer, device chooser) with media_info_ready.

#include "CameraMDI.h"

#include "KX_comm.h"
#include "Logger.h"

#include <QJsonParseError>

namespace {

constexpr uint32_t REG_MEDIA_JSON = 0xC0B0;
constexpr uint32_t PIECE_BYTES = 512;
// A piece of more than this many bytes means that more follows.
constexpr qsizetype LAST_PIECE_MAX = 510;
// A list that grows beyond this is not a media list: it is dropped.
constexpr qsizetype MAX_LIST_BYTES = 1 << 20;

} // namespace

void CameraMDI::request_media_list()
{
    json_build_str.clear();
    write_camera_register(REG_MEDIA_JSON, 0);
}

void CameraMDI::process_json_media()
{
    const std::unique_ptr<QByteArray> piece = read_camera_buffer(REG_MEDIA_JSON, nullptr);
    if (!piece) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "JSON info from camera was null?";
        return;
    }
    // The bytes are kept as they came: a UTF-8 character may be cut between two pieces.
    json_build_str.append(*piece);
    if (json_build_str.size() > MAX_LIST_BYTES) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The media list is longer than" << MAX_LIST_BYTES << "bytes; dropped.";
        json_build_str.clear();
        return;
    }
    if (piece->size() > LAST_PIECE_MAX) {
        start_camera_read_buf(REG_MEDIA_JSON, PIECE_BYTES, true);
        return;
    }
    QByteArray text = json_build_str;
    while (text.endsWith('\0'))
        text.chop(1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isNull()) {
        json_media_doc = document;
        emit media_info_ready(json_media_doc);
    } else {
        KX_LOG_ERROR() << Q_FUNC_INFO << "JSON parse err:" << error.errorString();
        KX_LOG_ERROR() << Q_FUNC_INFO << "json_build_str:" << QString::fromUtf8(json_build_str);
        KX_LOG_ERROR() << Q_FUNC_INFO << "json_build_str len:" << json_build_str.size();
        KX_LOG_ERROR() << Q_FUNC_INFO << "json_message len:" << piece->size();
    }
    json_build_str.clear();
}
