#pragma once
// The screens' questions about what the player can pay: gold, diamonds,
// vitality and rings, asked before a purchase. The app's economy service
// answers them over the player data cache and offers itself to the global
// mapper under this interface.
#include <cstdint>
#include <functional>

#include "framework/core/base/String.h"

namespace Varnik::App {

enum class ConsumeState : int32_t { Enough = 0, UseDiamond = 1, Cancel = 2 };

class IEconomyService {
public:
    using ResultCallback = std::function<void(ConsumeState)>;

    virtual ~IEconomyService() = default;

    virtual void TestGoldOrDiamond(int32_t gold, ResultCallback resultCallback, bool ask) = 0;
    virtual void TestVitalityOrDiamond(int32_t vitality, ResultCallback resultCallback) = 0;
    virtual void TestRingOrDiamond(int32_t ring, ResultCallback resultCallback, bool ask) = 0;
    virtual void TestGoldRingOrDiamond(int32_t gold, int32_t ring, ResultCallback resultCallback, bool ask) = 0;
    // msg: the question when the diamonds suffice; replace: the explanation
    // added to the refusal when they do not.
    virtual void TestDiamond(int32_t diamond, const Tessil::String& msg, const Tessil::String& replace,
                             ResultCallback resultCallback) = 0;
    virtual bool CanUseGold(int32_t gold) = 0;
    virtual bool CanUseDiamond(int32_t diamond) = 0;
    virtual bool CanUseRing(int32_t ring) = 0;
};

}  // namespace Varnik::App
