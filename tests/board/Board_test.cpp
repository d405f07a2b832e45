/*
 * Holds a single empty test, which passes once the program links and starts.
 */
#include <gtest/gtest.h>
TEST(Board, builds) {}
