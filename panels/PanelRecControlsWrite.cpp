// The write machinery of the recording-controls page: plain and verified writes, the chain, the
// read-back of a verified register, resends after a time-out, and the camera's refusals.
#include "PanelRecControls.h"

#include "CameraMDI.h"
#include "KX_comm.h"
#include "Logger.h"
#include "PanelHost.h"
#include "SourceText.h"

#include <QTimer>

namespace {

QString register_name(uint32_t reg)
{
    const QString address
        = QStringLiteral("0x%1").arg(QString::number(reg, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    switch (reg) {
    case 0xC080:
        return PanelRecControls::tr("trigger position (%1)").arg(address);
    case 0xC7A0:
        return PanelRecControls::tr("IRIG control (%1)").arg(address);
    case 0xC088:
        return PanelRecControls::tr("expected pulse rate (%1)").arg(address);
    case 0xE824:
        return PanelRecControls::tr("frame rate (%1)").arg(address);
    case 0xE82C:
        return PanelRecControls::tr("exposure (%1)").arg(address);
    case 0xE900:
        return PanelRecControls::tr("sync-in control (%1)").arg(address);
    case 0xE904:
        return PanelRecControls::tr("sync-out control (%1)").arg(address);
    case 0xE90C:
        return PanelRecControls::tr("sync-in edge (%1)").arg(address);
    case 0xE910:
        return PanelRecControls::tr("trigger-in edge (%1)").arg(address);
    case 0xE914:
        return PanelRecControls::tr("trigger-in control (%1)").arg(address);
    case 0xE954:
        return PanelRecControls::tr("arm-in control (%1)").arg(address);
    case 0xE958:
        return PanelRecControls::tr("arm-in signal type (%1)").arg(address);
    case 0xE95C:
        return PanelRecControls::tr("arm-out control (%1)").arg(address);
    case 0xE960:
        return PanelRecControls::tr("trigger-out control (%1)").arg(address);
    case 0xA03C:
        return PanelRecControls::tr("I/O options (%1)").arg(address);
    default:
        return PanelRecControls::tr("register %1").arg(address);
    }
}

} // namespace

void PanelRecControls::page_write(uint32_t reg, uint32_t value, bool reset_retries)
{
    if (!change_regs.contains(reg))
        change_regs.append(reg);
    CameraMDI* camera = current_camera();
    const bool sent = camera && !camera->is_busy();
    write_camera_register(reg, value, reset_retries);
    write_outstanding = sent;
    // A busy camera takes no write: no acknowledge will end the change, so it ends here.
    if (!sent && write_pending) {
        KX_LOG_WARN() << Q_FUNC_INFO
                      << "Camera busy or gone, write not sent:" << QStringLiteral("0x%1").arg(reg, 0, 16);
        end_change();
    }
}

void PanelRecControls::write_alone(uint32_t reg, uint32_t value)
{
    if (!write_pending)
        change_regs.clear();
    page_write(reg, value, true);
}

void PanelRecControls::plain_write(uint32_t reg, uint32_t value)
{
    change_regs.clear();
    write_pending = true;
    page_write(reg, value, true);
}

void PanelRecControls::verified_write(uint32_t reg, uint32_t value)
{
    change_regs.clear();
    write_pending = true;
    verify_reg = reg;
    verify_value = value;
    verify_retries = 0;
    page_write(reg, value, true);
}

void PanelRecControls::chain_write(const QList<QPair<uint32_t, uint32_t>>& pairs, const QList<uint32_t>& readback)
{
    if (pairs.isEmpty())
        return;
    change_regs = readback;
    write_pending = true;
    write_list.append(pairs);
    const QPair<uint32_t, uint32_t> first = write_list.takeFirst();
    page_write(first.first, first.second, true);
}

void PanelRecControls::end_change()
{
    write_list.clear();
    write_pending = false;
    verify_reg = 0;
    verify_value = 0;
    verify_retries = 0;
}

void PanelRecControls::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    SVPanelWidget::read_complete(ip_addr, reg_addr);
    if (ip_addr != page_camera_ip)
        return;
    const uint32_t value = read_camera_cache(reg_addr);
    if (!write_pending) {
        dispatch_register(reg_addr, value);
        return;
    }
    // While a change is written every other value is dropped.
    if (verify_reg == 0 || reg_addr != verify_reg)
        return;
    bool match = value == verify_value;
    if (reg_addr == 0xE904 && !(value & 1u) && !(verify_value & 1u))
        match = true;
    if (!match && verify_again(reg_addr))
        return;
    end_change();
    dispatch_register(reg_addr, value);
}

bool PanelRecControls::verify_again(uint32_t reg)
{
    ++verify_retries;
    if (verify_retries <= max_verify_retries) {
        QTimer::singleShot(verify_retry_ms, this, [this, reg] {
            if (write_pending && verify_reg == reg)
                start_camera_read(reg);
        });
        return true;
    }
    KX_LOG_DEBUG() << "virtual void PanelRecControls::read_complete(uint32_t, uint32_t)"
                   << "Retry count exceeded:" << verify_retries
                   << "update_reg_addr:" << QStringLiteral("0x%1").arg(reg, 0, 16);
    return false;
}

void PanelRecControls::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr != page_camera_ip) {
        take_fan_out_ack(ip_addr, reg_addr, false);
        return;
    }
    // Only the acknowledge of the page's own last write carries its status and moves a chain on;
    // another page's write completing meanwhile does neither.
    if (write_outstanding && reg_addr == last_register) {
        write_outstanding = false;
        KX_comm* hub = get_comm_ptr();
        const uint32_t status = hub ? hub->take_write_status(ip_addr, reg_addr) : 0;
        if (status != 0 && status != 0xFFFFFFFF) {
            report_refusal(reg_addr, status);
            return;
        }
        if (!write_list.isEmpty()) {
            const QPair<uint32_t, uint32_t> next = write_list.takeFirst();
            page_write(next.first, next.second, true);
        }
        if (verify_reg != 0 && reg_addr == verify_reg) {
            verify_retries = 0;
            start_camera_read(reg_addr);
            return;
        }
    }
    // A plain write ends at any write completion of the camera.
    if (write_pending && verify_reg == 0)
        write_pending = false;
}

void PanelRecControls::report_refusal(uint32_t reg, uint32_t status)
{
    end_change();
    const QList<uint32_t> written = change_regs;
    change_regs.clear();
    // The camera's own values of everything the change wrote.
    for (const uint32_t written_reg : written)
        start_camera_read(written_reg);
    CameraMDI* camera = current_camera();
    const QString camera_name = camera ? camera->get_window_title() : QString();
    const auto make_text = [&]() -> QString {
        return tr("%1 refused the %2 (%3)")
            .arg(camera_name, register_name(reg), KX_comm::gev_status_to_string(status));
    };
    const QString text = make_text();
    KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
    if (PanelHost* host = PanelHost::instance())
        host->set_status_text(text);
}

void PanelRecControls::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (ip_addr != page_camera_ip) {
        if (!read_op)
            take_fan_out_ack(ip_addr, reg_addr, true);
        return;
    }
    if (!write_pending) {
        // A write outside a change (unit switch, IRIG) is not sent again: it is no longer on its way.
        if (!read_op && reg_addr == last_register)
            write_outstanding = false;
        return;
    }
    if (read_op) {
        // A lost read-back counts as one that did not match: the hub does not read again.
        if (verify_reg != 0 && reg_addr == verify_reg && !verify_again(reg_addr))
            end_change();
        return;
    }
    if (reg_addr != last_register)
        return;
    ++write_retry_count;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "retry #" << write_retry_count
                   << "Last write:" << QStringLiteral("std::pair(%1,%2)").arg(last_register).arg(last_value);
    if (write_retry_count <= max_write_resends) {
        page_write(last_register, last_value, false);
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Maximum write attempts exceeded.";
    // Giving up ends the verification too: else the next plain write would never end.
    end_change();
    write_outstanding = false;
}
