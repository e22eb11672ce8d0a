/*
 * Two records of a group part ways over its life: the list shrinks as registers are answered,
 * while the name keeps them.
 */
#include "KxCamRegGroup.h"

QSharedPointer<KxCamRegGroup> KxCamRegGroup::create()
{
    // The constructor is protected so that groups only exist as shared objects.
    return QSharedPointer<KxCamRegGroup>(new KxCamRegGroup);
}

QString KxCamRegGroup::reg_text(uint32_t reg)
{
    return QStringLiteral("%1").arg(reg, 2, 16, QLatin1Char('0'));
}

bool KxCamRegGroup::append(uint32_t reg)
{
    if (last_reg_ != 0 || reg == 0 || reg_list_.contains(reg))
        return false;
    reg_list_.append(reg);
    if (!name_.isEmpty())
        name_ += name_separator;
    name_ += reg_text(reg);
    return true;
}

bool KxCamRegGroup::add_reg(uint32_t reg)
{
    return append(reg);
}

bool KxCamRegGroup::add_last_reg(uint32_t reg)
{
    if (!append(reg))
        return false;
    // Set after append succeeds, because a non-zero last_reg_ makes append refuse.
    last_reg_ = reg;
    return true;
}

bool KxCamRegGroup::remove_reg(uint32_t reg)
{
    return reg_list_.removeOne(reg);
}

bool KxCamRegGroup::same_regs(const QSharedPointer<KxCamRegGroup>& other) const
{
    // Names are compared, not lists, since a pending group's list may already be partly answered.
    return other && name_ == other->name_;
}
