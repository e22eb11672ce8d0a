/*
 * Builds register groups through their add and remove calls, then hands them to a pending list and
 * feeds it answers one register at a time. The groups are shared objects, so an answer shortens
 * the same list that the test still holds. A group is filled first and then closed with its last
 * register, which later identifies it when it completes or is removed. Removal shrinks only the
 * list of outstanding registers, while name and last register stay as built.
 */
#include "KxCamRegGroup.h"
#include "KxCamRegGroupPending.h"
#include "LogCapture.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Adds regs in the given order and then closes the group, since no register can be added after the
// last one. A zero or repeated register fails the test but does not stop it, so the caller goes on
// with a shorter group.
QSharedPointer<KxCamRegGroup> make_group(std::initializer_list<uint32_t> regs, uint32_t last)
{
    auto group = KxCamRegGroup::create();
    for (uint32_t reg : regs)
        EXPECT_TRUE(group->add_reg(reg));
    EXPECT_TRUE(group->add_last_reg(last));
    return group;
}

TEST(KxCamRegGroupTest, NameListsEveryRegisterSeparately)
{
    const auto group = make_group({0x1, 0xAB}, 0x1234);
    // Addresses are lower-case hex padded to two digits, and wider ones keep all their digits: 0x1
    // gives 01, 0x1234 gives 1234.
    EXPECT_EQ(group->name(), QStringLiteral("01,ab,1234"));
    EXPECT_EQ(make_group({0xC058, 0x0A}, 0xE830)->name(), QStringLiteral("c058,0a,e830"));
    EXPECT_EQ(group->get_reg_list(), REG_ADDR_LIST({0x1, 0xAB, 0x1234}));
    EXPECT_EQ(group->last_reg(), 0x1234u);
}

TEST(KxCamRegGroupTest, DifferentRegistersNeverShareAName)
{
    // Each pair concatenates to the same hexadecimal digits.
    struct Row {
        const char* name;
        QSharedPointer<KxCamRegGroup> a;
        QSharedPointer<KxCamRegGroup> b;
    };
    const Row rows[] = {
        {"c0 58 / c058", make_group({0xC0}, 0x58), make_group({}, 0xC058)},
        {"12 34 56 / 123 456", make_group({0x12, 0x34}, 0x56), make_group({0x123}, 0x456)},
        {"a00 10 / a0 010", make_group({0xA00}, 0x10), make_group({0xA0}, 0x010)},
        {"c058 0ae830 / c0580a e830", make_group({0xC058}, 0x0AE830), make_group({0xC0580A}, 0xE830)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The comma keeps the names apart: c0,58 against c058. Without it both would read c058.
        EXPECT_NE(row.a->name(), row.b->name());
        EXPECT_FALSE(row.a->same_regs(row.b));
    }
    // Separate objects are equal when they list the same registers in the same order; swapping two
    // of them is enough to differ.
    EXPECT_TRUE(make_group({0xC058, 0xC054}, 0xE830)->same_regs(make_group({0xC058, 0xC054}, 0xE830)));
    EXPECT_FALSE(make_group({0xC058, 0xC054}, 0xE830)->same_regs(make_group({0xC054, 0xC058}, 0xE830)));
    EXPECT_FALSE(make_group({}, 0xE830)->same_regs(nullptr));
}

TEST(KxCamRegGroupTest, RefusedAddsChangeNothing)
{
    auto group = KxCamRegGroup::create();
    // Zero cannot be a member, as last_reg() returns 0 for a group that is still open.
    EXPECT_FALSE(group->add_reg(0));
    EXPECT_FALSE(group->add_last_reg(0));
    EXPECT_TRUE(group->add_reg(0xC058));
    EXPECT_FALSE(group->add_reg(0xC058));
    EXPECT_FALSE(group->add_last_reg(0xC058));
    EXPECT_EQ(group->last_reg(), 0u) << "a refused add_last_reg does not close the group";
    EXPECT_TRUE(group->add_last_reg(0xE830));
    // Once closed, the group refuses registers it has never seen, through either add call.
    EXPECT_FALSE(group->add_reg(0xA020));
    EXPECT_FALSE(group->add_last_reg(0xA024));
    EXPECT_EQ(group->name(), QStringLiteral("c058,e830"));
    EXPECT_EQ(group->get_reg_list(), REG_ADDR_LIST({0xC058, 0xE830}));
    EXPECT_EQ(group->last_reg(), 0xE830u);
}

TEST(KxCamRegGroupTest, RemovingKeepsNameAndLastRegister)
{
    auto group = make_group({0xC058}, 0xE830);
    EXPECT_FALSE(group->remove_reg(0xA020));
    EXPECT_TRUE(group->remove_reg(0xE830));
    EXPECT_TRUE(group->remove_reg(0xC058));
    EXPECT_FALSE(group->remove_reg(0xC058));
    // An empty list means that nothing is outstanding; the group can still be identified by its
    // name and last register.
    EXPECT_TRUE(group->get_reg_list().isEmpty());
    EXPECT_EQ(group->name(), QStringLiteral("c058,e830"));
    EXPECT_EQ(group->last_reg(), 0xE830u);
}

TEST(KxCamRegGroupPendingTest, TakesRefusesAndKnowsPendingGroups)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    KxCamRegGroupPending pending;
    EXPECT_EQ(pending.take(nullptr), KxCamRegGroupPending::TakeResult::Refused);
    EXPECT_EQ(pending.take(KxCamRegGroup::create()), KxCamRegGroupPending::TakeResult::Refused);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QString::fromLatin1(KxCamRegGroup::create_failed_text)));

    EXPECT_EQ(pending.take(make_group({0xC058}, 0xE830)), KxCamRegGroupPending::TakeResult::Taken);
    // This is a new object with the same registers, so pending groups are matched by content and
    // not by pointer.
    EXPECT_EQ(pending.take(make_group({0xC058}, 0xE830)), KxCamRegGroupPending::TakeResult::AlreadyPending);
    EXPECT_EQ(pending.count(), 1);

    // Same last register, other registers: logged as a conflict, taken all the same.
    EXPECT_EQ(pending.take(make_group({0xC0}, 0xE830)), KxCamRegGroupPending::TakeResult::Taken);
    // COUNT is 1 here although count() gives 2 afterwards: the message describes the list before
    // the new group joins it.
    EXPECT_TRUE(log.contains(KX_LOG::Level::Warn,
                              QStringLiteral("[GIGE_GROUP] [LAST_REG_CONFLICT][NEW: c0,e830 ][INDEX: 0 ][COUNT: 1 "
                                             "][QUEUED: c058,e830 ]")));
    EXPECT_EQ(pending.count(), 2);
    EXPECT_EQ(pending.remove_groups(0xE830), 2);
    EXPECT_EQ(pending.count(), 0);
}

TEST(KxCamRegGroupPendingTest, GroupsCompleteWithTheirLastOutstandingAnswer)
{
    KxCamRegGroupPending pending;
    const auto limits = make_group({0xC058, 0xC054}, 0xE830);
    const auto rates = make_group({0xE830}, 0xC7CC);
    pending.take(limits);
    pending.take(rates);

    EXPECT_TRUE(pending.answer(0xA020).isEmpty()) << "a register nobody waits for completes nothing";
    EXPECT_TRUE(pending.answer(0xC058).isEmpty());
    // One answer serves every group that lists the register; the builder sees it in its own object.
    EXPECT_TRUE(pending.answer(0xE830).isEmpty());
    // The last register may be answered early. limits stays pending because 0xC054 is still
    // outstanding.
    EXPECT_EQ(limits->get_reg_list(), REG_ADDR_LIST({0xC054}));
    EXPECT_EQ(rates->get_reg_list(), REG_ADDR_LIST({0xC7CC}));

    EXPECT_EQ(pending.answer(0xC7CC), REG_ADDR_LIST({0xC7CC}));
    // The answer is 0xC054 but the result is 0xE830, because a finished group is reported by its
    // last register and not by the one that completed it.
    EXPECT_EQ(pending.answer(0xC054), REG_ADDR_LIST({0xE830}));
    EXPECT_EQ(pending.count(), 0);

    // A pending group emptied by someone else (its object is shared) completes with the next answer.
    const auto emptied = make_group({}, 0xA050);
    pending.take(emptied);
    emptied->remove_reg(0xA050);
    // No group lists 0xD314, so empty groups must be looked for even when an answer removes
    // nothing.
    EXPECT_EQ(pending.answer(0xD314), REG_ADDR_LIST({0xA050}));
    EXPECT_EQ(pending.count(), 0);
}

}  // namespace
