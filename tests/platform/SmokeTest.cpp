/*
 * Builds a test Rig and passes if constructing it completes.
 */
#include <gtest/gtest.h>
#include "TestSupport.h"
TEST(Smoke, RigBuilds) { tl::test::Rig rig; SUCCEED(); }
