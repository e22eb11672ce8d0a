// Cases of one test of a shared test program (ProgramSelectTest.cpp runs them).
#include <gtest/gtest.h>

TEST(SelectFirst, One) {}
TEST(SelectFirst, Two) {}
