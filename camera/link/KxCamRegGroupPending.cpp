/*
 * Matches single register answers to the groups waiting for them. The list holds the caller's own
 * group objects, not copies, so an answer shortens the list the caller sees as well.
 */
#include "KxCamRegGroupPending.h"

#include "Logger.h"

KxCamRegGroupPending::TakeResult KxCamRegGroupPending::take(const QSharedPointer<KxCamRegGroup>& group)
{
    if (!group || group->get_reg_list().isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
        return TakeResult::Refused;
    }
    for (qsizetype index = 0; index < groups_.size(); ++index) {
        const QSharedPointer<KxCamRegGroup>& pending = groups_.at(index);
        if (pending->last_reg() != group->last_reg())
            continue;
        if (pending->same_regs(group))
            return TakeResult::AlreadyPending;
        // The loop goes on after a conflict, as a later entry may still be the same group.
        KX_LOG_WARN().noquote() << Q_FUNC_INFO << KxCamRegGroup::log_tag
                                << "[LAST_REG_CONFLICT][NEW:" << group->name() << "][INDEX:" << index
                                << "][COUNT:" << groups_.size() << "][QUEUED:" << pending->name() << "]";
    }
    groups_.append(group);
    return TakeResult::Taken;
}

REG_ADDR_LIST KxCamRegGroupPending::answer(uint32_t reg_addr)
{
    REG_ADDR_LIST completed;
    for (auto it = groups_.begin(); it != groups_.end();) {
        KxCamRegGroup& group = **it;
        bool done = false;
        // With 0x0A and 0x58 outstanding and 0x58 last, answering 0x58 leaves 0x0A; answering 0x0A
        // then completes the group and reports 0x58.
        if (!group.get_reg_list().isEmpty())
            done = group.remove_reg(reg_addr) && group.get_reg_list().isEmpty();
        else
            done = group.last_reg() != 0;
        if (done) {
            // Read before the erase, which may release the last reference to the group.
            completed.append(group.last_reg());
            it = groups_.erase(it);
        } else {
            ++it;
        }
    }
    return completed;
}

int KxCamRegGroupPending::remove_groups(uint32_t last_reg)
{
    return static_cast<int>(groups_.removeIf(
        [last_reg](const QSharedPointer<KxCamRegGroup>& group) { return group->last_reg() == last_reg; }));
}
