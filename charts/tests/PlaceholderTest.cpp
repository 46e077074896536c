/*
 * Registers one empty GoogleTest case, which passes because it asserts nothing.
 */
#include <gtest/gtest.h>
TEST(Charts, Placeholder) {}
