/*
 * Sets up one camera's stream by register writes and carries its frames between receiver and view.
 * open() must succeed first, since the other register calls use the control socket, answer
 * recorder and receiver it creates. Settings go through write(), which demands the camera's
 * acknowledgement. Frames travel the other way: the receiver's signal runs take_frames(), which
 * moves each buffer into the view, and the view returns it through release_buffer().
 */
#include "EmulatedStream.h"

#include "LinkTestSupport.h"
#include "StreamState.h"
#include "ZCPSocket.h"
#include "ZSPSocket.h"
#include "ZcpConstants.h"

#include <QSignalSpy>
#include <QTest>

namespace view_test {

using namespace CAMERA_STREAM::REG;

StreamWindow::StreamWindow()
{
    resize(640, 480);
    video = new CameraVideo(this);
    video->resize(640, 480);
}

StreamWindow::~StreamWindow()
{
    delete video; // hands back what it holds while the receiver still exists
    video = nullptr;
    control.reset();
    broadcast.reset();
}

bool StreamWindow::open(uint32_t camera_host, bool udp, QString* error)
{
    using namespace KX_COMM;
    broadcast = std::make_unique<ZCPSocket>(0xFFFFFFFF, ZCP::FIRST_LOCAL_PORT);
    broadcast->start();
    key = ZCP::key_from_host_order(camera_host);
    control = std::make_unique<ZCPSocket>(key, ZCP::FIRST_LOCAL_PORT);
    control->start();
    if (control->is_offline()) {
        *error = QStringLiteral("no control socket");
        return false;
    }
    control->set_local_address(QHostAddress(PROGRAM_HOST));
    // Needed before the first write(), which counts the answers recorded here.
    answers = std::make_unique<link_test::HubDouble>(*control);
    if (!write(ZCP::GIGE_REG_CCP, 2, error) || !write(ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, 60000, error))
        return false;
    streamer = control->get_streamer();
    if (!streamer) {
        *error = QStringLiteral("no stream receiver");
        return false;
    }
    // The spy is in place before init(), so a signal emitted inside that call is counted; waiting
    // alone would then time out.
    QSignalSpy ready(streamer, &ZSPSocket::zsp_is_ready);
    streamer->init(udp);
    if (ready.count() == 0 && !ready.wait(5000)) {
        *error = QStringLiteral("the stream receiver did not get ready");
        return false;
    }
    QObject::connect(streamer, &ZSPSocket::image_received, this, [this] { take_frames(); });
    if (udp
        && (!write(SCDA0_DESTINATION, PROGRAM_HOST, error)
            || !write(SCP0_PORT, static_cast<uint32_t>(streamer->get_local_port()), error)))
        return false;
    streamer->start_stream(false, 0);
    // The size shares its register with bit 30, which forbids fragmenting: 1500 becomes
    // 0x400005DC.
    return write(SCPS0_PACKET_SIZE, 1500 | 0x40000000, error) && write(GIGE_REG_SCPD0, 0, error);
}

bool StreamWindow::start_live(int frame_delay_ms, QString* error)
{
    // The control register comes last, so a refused delay or format leaves the stream unstarted.
    return write(GIGE_REG_STREAM_FRAME_DELAY, static_cast<uint32_t>(frame_delay_ms), error)
        && write(GIGE_REG_STREAM_FORMAT, 1, error) && write(GIGE_REG_STREAM_CONTROL, 1, error);
}

bool StreamWindow::stop_live(QString* error)
{
    return write(GIGE_REG_STREAM_CONTROL, 0, error);
}

bool StreamWindow::set_packet_delay(uint32_t delay_us, QString* error)
{
    if (!write(GIGE_REG_SCPD0, delay_us, error))
        return false;
    // as the program's stream does: the receiver slows the camera down from this delay on
    streamer->start_stream(false, delay_us);
    return true;
}

bool StreamWindow::set_packet_size(int packet_bytes, QString* error)
{
    return write(SCPS0_PACKET_SIZE, static_cast<uint32_t>(packet_bytes) | 0x40000000, error);
}

bool StreamWindow::set_stream_port(uint16_t port, QString* error)
{
    // Only the camera's target port changes; the receiver stays on its own port.
    return write(SCP0_PORT, port, error);
}

bool StreamWindow::write(uint32_t reg, uint32_t value, QString* error)
{
    // Counted before sending, so that an answer arriving at once still makes up the awaited before
    // + 1.
    const std::size_t before = answers->answers.size();
    if (control->write_reg(key, reg, value, true, false) != 0 || !answers->wait_answers(before + 1)
        || answers->answers.back().header.status != 0) {
        *error = QStringLiteral("register 0x%1 := %2 not acknowledged").arg(reg, 0, 16).arg(value);
        return false;
    }
    return true;
}

void StreamWindow::take_frames()
{
    // Empties the queue, as more than one frame may be waiting when the signal is handled.
    while (streamer && streamer->get_received_count() > 0) {
        auto frame = streamer->image_take_first();
        if (!frame)
            break;
        ++received;
        video->receive_image(std::move(frame));
    }
}

void StreamWindow::release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer)
{
    // Without a receiver the buffer is destroyed on return, because the parameter owns it.
    if (streamer)
        streamer->image_release(std::move(buffer));
}

} // namespace view_test
