#pragma once
// The game configuration's ordered lists that the cache's rules ask for but
// do not hold. The default provider serves three collections handed to it;
// what only the game server serves (chapters, hotpot draws) it refuses.
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/data/DataCollection.h"
#include "framework/core/helpers/SeededRandom.h"

namespace Varnik::Model {

class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;
    virtual std::shared_ptr<Tessil::DataCollection> Pets() const = 0;
    virtual std::shared_ptr<Tessil::DataCollection> MainLevels() const = 0;
    virtual std::shared_ptr<Tessil::DataCollection> SideLevels() const = 0;
    virtual std::shared_ptr<Tessil::DataCollection> PublicSystemMails() const = 0;
    virtual Tessil::String GetMainLevelId(int32_t index) const = 0;
    virtual int32_t IndexOfMainLevel(const Tessil::String& id) const = 0;
    virtual Tessil::String GetChapterId(int32_t index, bool minMax) const = 0;
    virtual int32_t IndexOfChapter(const Tessil::String& id) const = 0;
    virtual const std::vector<Tessil::String>& GetDailyTasks(int32_t rankLevel) const = 0;
};

class DefaultConfigProvider final : public IConfigProvider {
public:
    DefaultConfigProvider(std::shared_ptr<Tessil::DataCollection> pets, std::shared_ptr<Tessil::DataCollection> mainLevels,
                          std::shared_ptr<Tessil::DataCollection> sideLevels);

    std::shared_ptr<Tessil::DataCollection> Pets() const override { return _pets; }
    std::shared_ptr<Tessil::DataCollection> MainLevels() const override { return _mainLevels; }
    std::shared_ptr<Tessil::DataCollection> SideLevels() const override { return _sideLevels; }
    std::shared_ptr<Tessil::DataCollection> PublicSystemMails() const override { return nullptr; }
    // Null past the end and for a negative index.
    Tessil::String GetMainLevelId(int32_t index) const override;
    // -1 for a key not found; a null key is an argument error.
    int32_t IndexOfMainLevel(const Tessil::String& id) const override;
    // Challenge chapters are served by the game server's provider only.
    Tessil::String GetChapterId(int32_t index, bool minMax) const override;
    int32_t IndexOfChapter(const Tessil::String& id) const override;
    const std::vector<Tessil::String>& GetDailyTasks(int32_t rankLevel) const override;

    // Settings the default provider holds none of.
    Tessil::String PrivateKey() const { return Tessil::String(); }
    Tessil::String GameServerId() const { return Tessil::String(); }
    Tessil::String GetRandomHotpotKey(Tessil::Helpers::SeededRandom& rnd) const;
    bool IsTutorialChallengeLevel(const Tessil::String& levelKey) const;

private:
    std::shared_ptr<Tessil::DataCollection> _pets;
    std::shared_ptr<Tessil::DataCollection> _mainLevels;
    std::shared_ptr<Tessil::DataCollection> _sideLevels;
    std::unordered_map<Tessil::String, int32_t> _mainLevelIndexes;
};

}  // namespace Varnik::Model
