// The fixture of the colony rules' tests: a fresh colony (KorTestColony_Begin) and
// fresh stand-ins before each test, everything freed after it.
#pragma once

#include <gtest/gtest.h>

#include "colony/harness/colony_harness.h"
#include "colony/harness/fake_services.h"
#include "platform/runtime/kor_runtime.h"

class ColonyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        KorTestColony_Begin();
        KorFakes_Reset();
    }
    void TearDown() override {
        KorTestColony_End();
        KorFakes_Reset();
    }
};

// The same, run under each rule set: the parameter is g_bFixedRules.
class ColonyRules : public ColonyWorld, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        g_bFixedRules = GetParam();
    }
};

inline std::string RulesName(const ::testing::TestParamInfo<int>& info) {
    return info.param ? "fixed" : "original";
}
