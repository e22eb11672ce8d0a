/*
 * Decides which version register of a camera is read next and matches replies to the reads that
 * wait for them. Each register has one bit, and two maps keyed by camera address collect those
 * bits: asked in this pass, and answered at any time. A pass goes from begin_pass to next_for_pass
 * and set_pending for each read; take ends the wait for a reply, and mark_answered keeps the
 * register from being asked in later passes.
 */
#include "CameraVersionReads.h"

#include <algorithm>

bool CameraVersionReads::is_version_register(uint32_t reg)
{
    return bit_of(reg) != 0;
}

// Bits 1, 2 and 4 can be combined in one mask; 0 stands for other registers, which
// is_version_register relies on.
unsigned CameraVersionReads::bit_of(uint32_t reg)
{
    switch (reg) {
    case GIGE_REG_FPGA_VER:
        return 1;
    case GIGE_REG_SENSOR_VER:
        return 2;
    case GIGE_REG_BOOTLOADER_VER:
        return 4;
    default:
        return 0;
    }
}

void CameraVersionReads::begin_pass()
{
    asked_this_pass.clear();
}

uint32_t CameraVersionReads::peek_for_pass(const KX_COMM::KX_CAMERA_INFO& info) const
{
    const auto asked_it = asked_this_pass.find(info.ip_addr);
    const unsigned asked = asked_it == asked_this_pass.end() ? 0 : asked_it->second;
    const auto it = answered.find(info.ip_addr);
    const unsigned done = it == answered.end() ? 0 : it->second;
    // A register is wanted only while its field is missing and neither mask has its bit: asked 1
    // and done 2 leave only the bootloader text.
    const auto wanted = [&](bool missing, uint32_t reg) {
        return missing && !(asked & bit_of(reg)) && !(done & bit_of(reg));
    };
    if (wanted(info.fpga_version == 0, GIGE_REG_FPGA_VER))
        return GIGE_REG_FPGA_VER;
    if (wanted(info.sensor_version[0] == '\0', GIGE_REG_SENSOR_VER))
        return GIGE_REG_SENSOR_VER;
    if (wanted(info.bootloader_version[0] == '\0', GIGE_REG_BOOTLOADER_VER))
        return GIGE_REG_BOOTLOADER_VER;
    return 0;
}

uint32_t CameraVersionReads::next_for_pass(const KX_COMM::KX_CAMERA_INFO& info)
{
    const uint32_t reg = peek_for_pass(info);
    // When nothing is left, reg is 0 and so is its bit, and the mask stays as it was.
    asked_this_pass[info.ip_addr] |= bit_of(reg);
    return reg;
}

void CameraVersionReads::set_pending(uint32_t ip, uint32_t reg)
{
    pending = Read { ip, reg };
}

void CameraVersionReads::clear_pending()
{
    pending.reset();
}

void CameraVersionReads::not_sent(uint32_t ip)
{
    if (pending && pending->ip == ip)
        pending.reset();
    asked_this_pass.erase(ip);
}

void CameraVersionReads::add_returning(uint32_t ip, uint32_t reg)
{
    returning_reads.push_back({ ip, reg });
}

bool CameraVersionReads::awaited(uint32_t ip, uint32_t reg) const
{
    const Read read { ip, reg };
    return (pending && *pending == read)
        || std::find(returning_reads.begin(), returning_reads.end(), read) != returning_reads.end();
}

CameraVersionReads::Outcome CameraVersionReads::take(uint32_t ip, uint32_t reg)
{
    const Read read { ip, reg };
    Outcome outcome;
    // The same read may be awaited on both counts, so one reply can set both flags.
    const auto it = std::find(returning_reads.begin(), returning_reads.end(), read);
    if (it != returning_reads.end()) {
        returning_reads.erase(it);
        outcome.returning = true;
    }
    if (pending && *pending == read) {
        pending.reset();
        outcome.for_pass = true;
    }
    return outcome;
}

void CameraVersionReads::mark_answered(uint32_t ip, uint32_t reg)
{
    answered[ip] |= bit_of(reg);
}

void CameraVersionReads::forget(uint32_t ip)
{
    asked_this_pass.erase(ip);
    answered.erase(ip);
    returning_reads.erase(std::remove_if(returning_reads.begin(), returning_reads.end(),
                              [ip](const Read& read) { return read.ip == ip; }),
        returning_reads.end());
}

void CameraVersionReads::reset_in_flight()
{
    pending.reset();
    returning_reads.clear();
}
