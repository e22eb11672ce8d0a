/*
 * Plays the hub side of a stream test inside the Qt event loop. A register or memory command is
 * logged, settled against the state kept per camera address, and turned into a reply that waits in
 * one FIFO; answer_next emits the replies one per turn. A write's status is stored just before its
 * completion signal, so a slot reacting to the signal can collect it with take_write_status. The
 * stream queue is separate: only its head has had its event posted, and the others hold theirs
 * until the head leaves. Ports and hosts keep no camera state themselves, so objects made at
 * different times see the same cameras through the link.
 */
#include "FakeStreamLink.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>

namespace stream_test {

using CAMERA_STREAM::CameraStream;

FakeStreamLink::Camera& FakeStreamLink::camera(uint32_t ip)
{
    // The first mention of an address creates its camera. References into a std::map survive later
    // insertions, so the result stays usable when other cameras are added.
    Camera& cam = cameras[ip];
    if (!cam.receiver) {
        cam.receiver = std::make_unique<FakeReceiver>();
        cam.receiver->ip = ip;
    }
    return cam;
}

void FakeStreamLink::script(uint32_t ip, uint32_t reg, std::initializer_list<uint32_t> statuses)
{
    // Statuses are appended, so calls add up: after { 5, LOST } the first write is acknowledged
    // with 5, the second times out, and the third gets the unscripted result 0.
    auto& queue_of_reg = camera(ip).outcomes[reg];
    queue_of_reg.insert(queue_of_reg.end(), statuses.begin(), statuses.end());
}

uint32_t FakeStreamLink::next_outcome(Camera& cam, uint32_t reg)
{
    auto found = cam.outcomes.find(reg);
    if (found == cam.outcomes.end() || found->second.empty())
        return 0;
    const uint32_t outcome = found->second.front();
    found->second.pop_front();
    return outcome;
}

void FakeStreamLink::write(uint32_t ip, uint32_t reg, uint32_t value)
{
    log.push_back({ ip, Command::Write, reg, value, {} });
    Camera& cam = camera(ip);
    const uint32_t outcome = next_outcome(cam, reg);
    // A lost write changes neither the register nor the stored status, though it is already in the
    // log.
    if (outcome == LOST) {
        answer([this, ip, reg] { emit msg_timeout(ip, reg, false); });
        return;
    }
    // Only status 0 stores the value; another status is acknowledged but leaves the register as it
    // was. The value is stored at once, so cached() shows it before the completion signal goes
    // out.
    if (outcome == 0) {
        cam.registers[reg] = value;
        // For 0x800005DC the low half is 1500; with the default path_mtu of 9000 the packet
        // arrives and is reported as 1472 bytes.
        const bool test_packet = reg == 0x0D04 && (value & 0x80000000u) != 0;
        FakeReceiver* receiver = cam.receiver.get();
        const auto arrive = [receiver](uint32_t bytes) {
            // The receiver is the context object, so Qt drops the call if it is destroyed first.
            // Test mode is looked at again on delivery: a stop in between silences the datagram.
            QMetaObject::invokeMethod(
                receiver,
                [receiver, bytes] {
                    if (receiver->test_mode)
                        emit receiver->test_packet_received(bytes);
                },
                Qt::QueuedConnection);
        };
        if (test_packet) {
            for (int i = 0; i < cam.stale_datagrams; ++i)
                arrive(cam.stale_datagram_bytes);
        }
        // The test datagram carries the packet size less the IP and UDP headers.
        if (test_packet && cam.receiver->test_mode && (value & 0xFFFFu) <= cam.path_mtu)
            arrive((value & 0xFFFFu) - 28);
    }
    answer([this, ip, reg, outcome] {
        camera(ip).statuses[reg] = outcome;
        emit write_reg_complete(ip, reg);
    });
}

void FakeStreamLink::answer(std::function<void()> reply)
{
    answers.push_back(std::move(reply));
    // The flag is true while an answer_next call is pending. Without it each new answer would
    // start a second chain, and several replies could go out in one turn.
    if (!answering) {
        answering = true;
        QMetaObject::invokeMethod(this, &FakeStreamLink::answer_next, Qt::QueuedConnection);
    }
}

void FakeStreamLink::answer_next()
{
    if (answers.empty()) {
        answering = false;
        return;
    }
    // The reply leaves the queue before it runs, because slots called by its signal may append
    // further answers.
    std::function<void()> reply = std::move(answers.front());
    answers.pop_front();
    reply();
    // Posted after the reply, so queued slots triggered by its signal are already ahead in the
    // event queue. The turn that finds no answers left clears the flag.
    QMetaObject::invokeMethod(this, &FakeStreamLink::answer_next, Qt::QueuedConnection);
}

uint32_t FakeStreamLink::cached(uint32_t ip, uint32_t reg) const
{
    // Uses find rather than camera(), so looking does not create a camera; an unknown address or
    // register reads as 0.
    auto cam = cameras.find(ip);
    if (cam == cameras.end())
        return 0;
    auto value = cam->second.registers.find(reg);
    const uint32_t stored = value == cam->second.registers.end() ? 0 : value->second;
    // A stored 2 with flow_bits 0x10 reads back as 0x12.
    return reg == 0xD314 ? stored | cam->second.flow_bits : stored;
}

int FakeStreamLink::start_read_reg(uint32_t ip, uint32_t reg)
{
    log.push_back({ ip, Command::Read, reg, 0, {} });
    Camera& cam = camera(ip);
    if (reg == 0xD314 && cam.lost_reads > 0) {
        --cam.lost_reads;
        answer([this, ip, reg] { emit msg_timeout(ip, reg, true); });
        return 0;
    }
    // The signal carries no value; the reader fetches it through cached() afterwards.
    answer([this, ip, reg] { emit read_reg_complete(ip, reg); });
    return 0;
}

int FakeStreamLink::start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes)
{
    // A refusal comes before the log and the script, so it leaves no entry and uses up no scripted
    // status.
    if (write_mem_refused)
        return 2;
    log.push_back({ ip, Command::WriteMem, addr, 0, bytes });
    Camera& cam = camera(ip);
    const uint32_t outcome = next_outcome(cam, addr);
    if (outcome == LOST) {
        answer([this, ip, addr] { emit msg_timeout(ip, addr, false); });
        return 0;
    }
    answer([this, ip, addr, outcome] {
        camera(ip).statuses[addr] = outcome;
        emit write_reg_complete(ip, addr);
    });
    return 0;
}

uint32_t FakeStreamLink::take_write_status(uint32_t ip, uint32_t reg)
{
    Camera& cam = camera(ip);
    auto found = cam.statuses.find(reg);
    if (found == cam.statuses.end())
        return 0xFFFFFFFFu;
    const uint32_t status = found->second;
    // A status can be taken once; until the next acknowledge the same register gives 0xFFFFFFFF,
    // which keeps "nothing there" apart from the good status 0.
    cam.statuses.erase(found);
    return status;
}

void FakeStreamLink::stream_queue(QObject* target, QEvent* event)
{
    // Takes ownership at once, so the event is deleted when the target turns out to be queued
    // already. For targets A, B, A: A's event is posted, B's is held, and the second A is dropped.
    std::unique_ptr<QEvent> owned(event);
    if (queue.empty()) {
        QCoreApplication::postEvent(target, owned.release());
        queue.push_back({ target, nullptr });
        return;
    }
    for (const Entry& entry : queue)
        if (entry.target == target)
            return;
    queue.push_back({ target, std::move(owned) });
}

void FakeStreamLink::stream_dequeue(QObject* target)
{
    if (queue.empty())
        return;
    // Must be noted before the erase. Removing a waiting entry leaves the head's turn untouched;
    // only the head's departure posts the next event.
    const bool head_removed = queue.front().target == target;
    std::erase_if(queue, [target](const Entry& entry) { return entry.target == target; });
    if (!head_removed)
        return;
    while (!queue.empty()) {
        Entry& head = queue.front();
        if (head.target && head.event) {
            QCoreApplication::postEvent(head.target, head.event.release());
            return;
        }
        // Drops entries whose target has been destroyed, so they cannot hold up those behind them.
        queue.pop_front();
    }
}

std::vector<std::pair<uint32_t, uint32_t>> FakeStreamLink::writes(uint32_t ip) const
{
    std::vector<std::pair<uint32_t, uint32_t>> result;
    for (const Command& command : log)
        if (command.ip == ip && command.kind == Command::Write)
            result.emplace_back(command.reg, command.value);
    return result;
}

std::vector<uint32_t> FakeStreamLink::values_written(uint32_t ip, uint32_t reg) const
{
    std::vector<uint32_t> result;
    for (const Command& command : log)
        if (command.ip == ip && command.kind == Command::Write && command.reg == reg)
            result.push_back(command.value);
    return result;
}

// ---- ports ----------------------------------------------------------------------------------------

void FakeReceiverPort::connect_to(CameraStream* stream)
{
    QObject::connect(receiver_, &FakeReceiver::image_received, stream, &CameraStream::zsp_image_received,
                     Qt::QueuedConnection);
    // A default connection calls the slot directly within one thread, so the stream hears of
    // readiness before the receiver's init() returns. It has to be connected before init().
    QObject::connect(receiver_, &FakeReceiver::zsp_is_ready, stream, &CameraStream::zsp_socket_is_ready);
    QObject::connect(receiver_, &FakeReceiver::test_packet_received, stream, &CameraStream::zsp_test_packet_received);
}

void FakeReceiverPort::disconnect_from(CameraStream* stream)
{
    if (receiver_)
        QObject::disconnect(receiver_, nullptr, stream, nullptr);
}

std::unique_ptr<KX_MEMPOOL::KxImageBuffer> FakeReceiverPort::image_take_first()
{
    // Only the count goes down; there is no image to hand out.
    if (receiver_ && receiver_->received > 0)
        --receiver_->received;
    return nullptr;
}

void FakeHubPort::connect_to(CameraStream* stream)
{
    QObject::connect(link_, &FakeStreamLink::msg_timeout, stream, &CameraStream::msg_timeout_event,
                     Qt::QueuedConnection);
    QObject::connect(link_, &FakeStreamLink::read_reg_complete, stream, &CameraStream::read_complete,
                     Qt::QueuedConnection);
    QObject::connect(link_, &FakeStreamLink::write_reg_complete, stream, &CameraStream::write_complete,
                     Qt::QueuedConnection);
}

void FakeHubPort::disconnect_from(CameraStream* stream)
{
    if (link_)
        QObject::disconnect(link_, nullptr, stream, nullptr);
}

std::unique_ptr<CAMERA_STREAM::StreamReceiverPort> FakeHubPort::get_streamer(uint32_t ip)
{
    if (!link_)
        return nullptr;
    // Each call makes a new port around the camera's one receiver, so connections and counters
    // outlast a port.
    return std::make_unique<FakeReceiverPort>(link_->camera(ip).receiver.get());
}

// ---- camera window ----------------------------------------------------------------------------------

FakeCameraHost::FakeCameraHost(FakeStreamLink* link_in, uint32_t ip_in, bool udp_in)
    : link(link_in)
    , ip(ip_in)
    , udp(udp_in)
{
    info.auto_live = 1;
    info.pkt_delay = 200;
}

QString FakeCameraHost::get_ip_string() const
{
    // QHostAddress takes the number in host order: 0x0A4D0001 gives 10.77.0.1.
    return QHostAddress(ip).toString();
}

uint32_t FakeCameraHost::read_camera_cache(uint32_t reg, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    if (!link || is_offline())
        return 0;
    return link->cached(ip, reg);
}

void FakeCameraHost::write_camera_register(uint32_t reg, uint32_t value)
{
    // A write while offline or without a record is dropped here and never reaches the log.
    if (!link || is_offline())
        return;
    link->write(ip, reg, value);
}

std::unique_ptr<CAMERA_STREAM::StreamHubPort> FakeCameraHost::stream_hub() const
{
    if (!link)
        return nullptr;
    return std::make_unique<FakeHubPort>(link.data());
}

} // namespace stream_test
