/*
 * Translates between main level ids and positions, using the collections given at construction.
 * The constructor indexes the ids once, so IndexOfMainLevel is a hash look-up, while
 * GetMainLevelId reads the collection itself; the index does not follow later changes to that
 * collection. Chapter, hotpot and tutorial questions throw instead of answering.
 */
#include "model/player/ConfigProvider.h"

#include "framework/core/base/Exceptions.h"

namespace Varnik::Model {

DefaultConfigProvider::DefaultConfigProvider(std::shared_ptr<Tessil::DataCollection> pets,
                                             std::shared_ptr<Tessil::DataCollection> mainLevels,
                                             std::shared_ptr<Tessil::DataCollection> sideLevels)
    : _pets(std::move(pets)), _mainLevels(std::move(mainLevels)), _sideLevels(std::move(sideLevels)) {
    // Without main levels the index stays empty, and a non-null id then gives -1.
    if (!_mainLevels) return;
    for (int32_t i = 0; i < _mainLevels->Count(); ++i) {
        auto id = _mainLevels->GetDataIdAt(i);
        if (id.IsNullOrEmpty()) continue;
        // For ids a, b, a the index holds a = 2, although GetMainLevelId(0) also returns a.
        _mainLevelIndexes[id] = i;  // a repeated id: the later position wins
    }
}

Tessil::String DefaultConfigProvider::GetMainLevelId(int32_t index) const {
    if (!_mainLevels || index < 0 || index >= _mainLevels->Count()) return Tessil::String();
    return _mainLevels->GetDataIdAt(index);
}

int32_t DefaultConfigProvider::IndexOfMainLevel(const Tessil::String& id) const {
    if (id.IsNull()) throw Tessil::ArgumentNullException("key");
    auto it = _mainLevelIndexes.find(id);
    return it == _mainLevelIndexes.end() ? -1 : it->second;
}

Tessil::String DefaultConfigProvider::GetChapterId(int32_t, bool) const {
    throw Tessil::NotImplementedException("DefaultConfigProvider.GetChapterId");
}

int32_t DefaultConfigProvider::IndexOfChapter(const Tessil::String&) const {
    throw Tessil::NotImplementedException("DefaultConfigProvider.IndexOfChapter");
}

const std::vector<Tessil::String>& DefaultConfigProvider::GetDailyTasks(int32_t) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<Tessil::String> empty;
    return empty;
}

Tessil::String DefaultConfigProvider::GetRandomHotpotKey(Tessil::Helpers::SeededRandom&) const {
    throw Tessil::NotImplementedException("DefaultConfigProvider.GetRandomHotpotKey");
}

bool DefaultConfigProvider::IsTutorialChallengeLevel(const Tessil::String&) const {
    throw Tessil::NotImplementedException("DefaultConfigProvider.IsTutorialChallengeLevel");
}

}  // namespace Varnik::Model
