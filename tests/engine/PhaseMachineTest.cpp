#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

TEST(PhaseMachine, PlayOrderFollowsTheDealer)
{
    EXPECT_EQ(kv::TableEngine::PlayOrderFor(1), "231");
    EXPECT_EQ(kv::TableEngine::PlayOrderFor(2), "312");
    EXPECT_EQ(kv::TableEngine::PlayOrderFor(3), "123");
}
