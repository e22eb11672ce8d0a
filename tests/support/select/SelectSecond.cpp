// Cases of another test of the same program.
#include <gtest/gtest.h>

class SelectSecond : public ::testing::TestWithParam<int> {};
TEST_P(SelectSecond, Param) {}
INSTANTIATE_TEST_SUITE_P(Values, SelectSecond, ::testing::Values(1, 2));
