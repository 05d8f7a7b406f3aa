#pragma once
// The cost tests that screens run before an action that costs gold, rings,
// vitality or diamonds. A test reads the player's amounts at the moment of the
// call, prices a shortfall in diamonds with the shop configuration, opens the
// confirmation or refusal dialog itself and answers through the callback. It
// changes no amount.
//
// A callback runs either inside the test (at once) or later from the dialog's
// Yes button; on No it never runs. When diamonds do not suffice, Cancel comes
// at once, before the player has pressed OK.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "registry/IEconomyService.h"

namespace Varnik::App {

// The tests over the player data cache's record and ShopConfig::Default,
// with the dialogs handed to the global mapper.
class EconomyService : public IEconomyService {
public:
    using DataSource = std::function<std::shared_ptr<Model::GameData>()>;

    // Reads the record of the client's one data cache.
    EconomyService();
    // Reads the record `data` gives (none: every amount is 0).
    explicit EconomyService(DataSource data);

    void TestGoldOrDiamond(int32_t gold, ResultCallback resultCallback, bool ask) override;
    void TestVitalityOrDiamond(int32_t vitality, ResultCallback resultCallback) override;
    void TestRingOrDiamond(int32_t ring, ResultCallback resultCallback, bool ask) override;
    void TestGoldRingOrDiamond(int32_t gold, int32_t ring, ResultCallback resultCallback, bool ask) override;
    void TestDiamond(int32_t diamond, const Tessil::String& msg, const Tessil::String& replace,
                     ResultCallback resultCallback) override;
    bool CanUseGold(int32_t gold) override;
    bool CanUseDiamond(int32_t diamond) override;
    bool CanUseRing(int32_t ring) override;

private:
    struct Amounts {
        int32_t Gold = 0, Ring = 0, Diamond = 0, Vitality = 0;
    };
    Amounts Read() const;
    // The diamond test with a price that may be unpayable (-1).
    void Offer(int32_t price, const std::string& msg, const std::string& replace, const ResultCallback& resultCallback,
               const char* what);
    static void Confirm(const std::string& message, ConsumeState answer, const ResultCallback& resultCallback);
    static void Refuse(const std::string& replace, const ResultCallback& resultCallback);

    DataSource _data;
};

}  // namespace Varnik::App
