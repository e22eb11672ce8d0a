// A test of the shared program whose cases must not run for the other tests, one of them in a suite
// that SplitSuite.cpp, another test's source, uses too.
#include <gtest/gtest.h>

TEST(SelectThird, Fails) { FAIL() << "a case of another test ran"; }
TEST(SplitSuite, FromTheThird) {}
