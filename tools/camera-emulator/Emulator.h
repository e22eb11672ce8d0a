#pragma once

#include "CameraNetwork.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "StreamEngine.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

namespace emu {

// The emulator: its cameras, their sockets, the command log and the control operations. Datagrams
// go from the network to the cameras they are meant for, answers and events go back through the
// fault switches and are logged in order.
//
// FORCEIP moves a camera only to an address that is already configured in the cameras' namespace
// (the test network gives sv-cam spare addresses); the emulator never changes interfaces itself. A
// FORCEIP to any other address is answered with GEV_STATUS_INVALID_PARAMETER from the camera's old
// address and changes nothing.
class Emulator : public QObject {
    Q_OBJECT

public:
    Emulator(const EmulatorConfig& config, CommandLog& log, QObject* parent);

    bool start(QString* error);
    QList<EmulatedCamera*> camera_list() const { return cameras; }
    // One control-channel request; returns the reply.
    QJsonObject control(const QJsonObject& request);

signals:
    void quit_requested();

private:
    using Operation = QJsonObject (Emulator::*)(const QJsonObject&);
    struct OperationRow {
        const char* name;
        Operation operation;
    };
    static const OperationRow operations[];

    void receive(const QNetworkDatagram& datagram, const QHostAddress& local);
    void serve(EmulatedCamera* camera, const Command& command, const QNetworkDatagram& datagram);
    void force_ip(const Command& command, const QNetworkDatagram& datagram);
    void answer(EmulatedCamera* camera, const Command& command, const QNetworkDatagram& datagram,
        const QHostAddress& from, const EmulatedCamera::Reply& reply, const FaultEffect& effect,
        QJsonObject entry);
    void send_event(EmulatedCamera* camera, uint32_t address, uint32_t value);
    EmulatedCamera* camera_at(const QHostAddress& address) const;
    EmulatedCamera* camera_by_mac(const QByteArray& mac) const;
    // The camera a control request names ("camera": address text or index); null with an error.
    EmulatedCamera* named_camera(const QJsonObject& request, QString* error) const;
    QJsonObject command_entry(
        EmulatedCamera* camera, const Command& command, const QNetworkDatagram& datagram) const;

    QJsonObject op_ping(const QJsonObject& request);
    QJsonObject op_fault(const QJsonObject& request);
    QJsonObject op_clear_faults(const QJsonObject& request);
    QJsonObject op_set_register(const QJsonObject& request);
    QJsonObject op_get_register(const QJsonObject& request);
    QJsonObject op_silence(const QJsonObject& request);
    QJsonObject op_state(const QJsonObject& request);
    QJsonObject op_marker(const QJsonObject& request);
    QJsonObject op_quit(const QJsonObject& request);
    // control {camera, holder?}: give control to holder ("address[:port]"), or without holder take
    // it from whoever has it. rename {camera, name}: the camera renames itself. power_on {camera}:
    // a camera powered down (0xC060 := 0xAAAA) comes up.
    QJsonObject op_control(const QJsonObject& request);
    QJsonObject op_power_on(const QJsonObject& request);
    QJsonObject op_rename(const QJsonObject& request);
    // record {camera, frames, trigger?, saved?}: the camera holds a new recording (partition).
    QJsonObject op_record(const QJsonObject& request);
    // trigger {camera}: the camera's own trigger input (as 0xD310 := 4; only while ARMED).
    QJsonObject op_trigger(const QJsonObject& request);
    // starts the camera's own playback of its current recording
    QJsonObject op_play(const QJsonObject& request);
    // signals on a camera's I/O connectors (ExternalIo)
    QJsonObject op_io_input(const QJsonObject& request);
    QJsonObject op_io_edge(const QJsonObject& request);
    // serve_record {camera, bytes}: the next 0xC2A0 := 0 serves these bytes (hexadecimal) as the
    // capture record.
    QJsonObject op_serve_record(const QJsonObject& request);
    // record_words {camera, frame (or first, last), words: {"1": "0x83100005", ...}}: words of the current
    // recording's per-frame record of that frame, laid over those set before (every later transfer
    // and single-record read serves them).
    QJsonObject op_record_words(const QJsonObject& request);
    // record_fields {camera, field: value, ...}: the capture record's fields no register feeds
    // (CaptureRecordFields), laid over those set before; replies with all that are set.
    QJsonObject op_record_fields(const QJsonObject& request);
    // {camera, slot}: the description and the block (hex) of a display LUT slot.
    QJsonObject op_lut_slot(const QJsonObject& request);
    // lens {camera, fields..., info_text?, status_text?}: the newer camera's lens changes by itself
    // (EmulatedLens), announced by the event 0xC0CC.
    QJsonObject op_lens(const QJsonObject& request);
    QJsonObject op_telemetry(const QJsonObject& request);
    QJsonObject op_video_trigger(const QJsonObject& request);
    QJsonObject op_histogram(const QJsonObject& request);
    // media {camera, media}: the camera's storage media become these (MediaList.h; an older
    // camera's 0xC068 follows with its event).
    QJsonObject op_media(const QJsonObject& request);
    // fa_fault {camera, action?, path?, count?, errno | busy_reads}: the next matching file actions
    // fail with that errno or stay busy that many status reads (FileAccess).
    QJsonObject op_fa_fault(const QJsonObject& request);
    // format_fault {camera, code}: the next format ends in 0x80000000 | code (MediaActions).
    QJsonObject op_format_fault(const QJsonObject& request);
    QJsonObject op_listing(const QJsonObject& request);
    // load_fault {camera, error?, at_percent?, stuck?}: the capture loads' fault switches ({} clears).
    QJsonObject op_load_fault(const QJsonObject& request);
    QJsonObject op_camera_save_fault(const QJsonObject& request);
    QJsonObject op_long_record(const QJsonObject& request);
    QJsonObject op_snapshot_fault(const QJsonObject& request);
    // A camera's `state`, with its partitions.
    QJsonObject camera_state(EmulatedCamera* camera) const;
    // stream_fault, clear_stream_faults, stream_state: the cameras' stream engines.
    QJsonObject op_stream(const QJsonObject& request);

    EmulatorConfig config;
    CommandLog& log;
    CameraNetwork network;
    QList<EmulatedCamera*> cameras; // owned as Qt children
    QHash<EmulatedCamera*, uint16_t> event_ids;
    QHash<EmulatedCamera*, StreamEngine*> streams; // owned as Qt children
    QHostAddress event_source; // set while a control request sends an event from another address
};

} // namespace emu
