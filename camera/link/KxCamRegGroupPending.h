#pragma once

// The register groups a camera window has asked for and not yet seen answered.
//
// The camera window takes a group here before it asks the hub for the group's registers, hands
// every answered register of its camera to answer(), and emits group_read_complete for each last
// register answer() returns. A read time-out, reported with the group's last register, drops the
// group (remove_groups). GUI thread only.

#include "KxCamRegGroup.h"

#include <QList>
#include <QSharedPointer>

#include <cstdint>

class KxCamRegGroupPending {
public:
    enum class TakeResult {
        Refused,         // null group or no register (logged as an error)
        AlreadyPending,  // the same group (same last register, same name) waits already: no read
        Taken,           // appended; the caller reads its registers now
    };

    // A pending group with the same last register but another name is logged as a conflict; the new
    // group is taken all the same.
    TakeResult take(const QSharedPointer<KxCamRegGroup>& group);

    // One register of the camera was answered: it is removed from every pending group that lists
    // it. Returns the last registers of the groups this completed, in pending order, and drops them.
    // A pending group whose list was already empty completes here too.
    REG_ADDR_LIST answer(uint32_t reg_addr);

    // Drops every pending group whose last register is last_reg; returns how many.
    int remove_groups(uint32_t last_reg);

    void clear() { groups_.clear(); }
    int count() const { return static_cast<int>(groups_.size()); }
    const QList<QSharedPointer<KxCamRegGroup>>& groups() const { return groups_; }

private:
    QList<QSharedPointer<KxCamRegGroup>> groups_;
};
