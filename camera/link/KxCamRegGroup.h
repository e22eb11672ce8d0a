#pragma once

// A set of camera registers that a page, window or dialog needs together, read with one
// multi-register command. The registers are added in the order of the command; the last one closes
// the group and names it: the camera window reports a completed group by that register
// (group_read_complete), and the builder recognises its group by it.
//
// Always held by QSharedPointer: the builder and the camera window's pending list share the object,
// so answered registers disappear from the builder's group too. GUI thread only; no I/O.

#include "RegAddrList.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

class KxCamRegGroup {
public:
    // Tag at the start of every group-read log line.
    static constexpr char log_tag[] = "[GIGE_GROUP]";
    // Logged when a group to be read is null or holds no register.
    static constexpr char create_failed_text[] =
        "[CHECK FAILED] Unable to create a camera group read object!";
    // Between the register texts of a name: a group of 0xC0 and 0x58 must not share the name of a
    // group of 0xC058.
    static constexpr QChar name_separator{u','};

    virtual ~KxCamRegGroup() = default;

    // A new open, empty group.
    static QSharedPointer<KxCamRegGroup> create();

    // Append reg (and its text to the name). Refused (false, nothing changes) when the group is
    // closed, reg is 0 or reg is already listed. add_last_reg also closes the group.
    bool add_reg(uint32_t reg);
    bool add_last_reg(uint32_t reg);

    // Removes reg from the registers still to be answered; true when it was there. The name and the
    // last register stay.
    bool remove_reg(uint32_t reg);

    // True when both groups were built from the same registers in the same order.
    bool same_regs(const QSharedPointer<KxCamRegGroup>& other) const;

    const REG_ADDR_LIST& get_reg_list() const { return reg_list_; }
    // The register that closed the group; 0 while the group is open.
    uint32_t last_reg() const { return last_reg_; }
    // The lower-case hexadecimal texts (at least two digits) of every register ever added, in order,
    // joined by name_separator: "c058,0a,e830". Never shrinks.
    const QString& name() const { return name_; }

    // The text of one register in a name: 0x0A gives "0a", 0xA00 "a00".
    static QString reg_text(uint32_t reg);

protected:
    KxCamRegGroup() = default;

private:
    bool append(uint32_t reg);

    REG_ADDR_LIST reg_list_;
    uint32_t last_reg_ = 0;
    QString name_;
};
