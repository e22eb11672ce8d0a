#pragma once

// Waits that report to GoogleTest. QtTest's QTRY_* macros report a failure into QtTest's own result
// log, which a GoogleTest program never reads, and then only return: the test would pass.

#include <gtest/gtest.h>

#include <QString>
#include <QTest>

#include <string>

namespace selvane_test {

inline std::string shown(const QString& value) { return '"' + value.toStdString() + '"'; }
template <typename T>
std::string shown(const T& value)
{
    return ::testing::PrintToString(value);
}

// get() == want within timeout_ms, the event loop running meanwhile.
template <typename Get, typename Want>
::testing::AssertionResult becomes(Get get, const Want& want, int timeout_ms = 5000)
{
    if (QTest::qWaitFor([&] { return get() == want; }, timeout_ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still " << shown(get()) << " after " << timeout_ms << " ms, not "
                                         << shown(want);
}

// condition() within timeout_ms, the event loop running meanwhile.
template <typename Condition>
::testing::AssertionResult eventually(Condition condition, int timeout_ms = 5000)
{
    if (QTest::qWaitFor(condition, timeout_ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not so after " << timeout_ms << " ms";
}

} // namespace selvane_test
