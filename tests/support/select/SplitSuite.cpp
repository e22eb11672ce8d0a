// The other half of a test suite that two tests of one program define.
#include <gtest/gtest.h>

TEST(SplitSuite, FromItsOwnFile) {}
