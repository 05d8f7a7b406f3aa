#pragma once
// A match host with no match, for screen tests whose screen needs a host but
// no game scene: nothing open, posts refused, no outcome. Its scene parts do
// nothing; a test overrides what its screen reads.
#include <memory>
#include <optional>

#include "registry/IMatchHost.h"

namespace Varnik::App::Testing {

class FakeMatchHost : public IMatchHost, public IMatchSceneParts {
public:
    void Play(const MatchPlay&) override {}
    bool IsMatchOpen() const override { return false; }
    bool Post(Game::MatchCommand) override { return false; }
    std::shared_ptr<const MatchOutcome> Outcome() const override { return nullptr; }
    std::shared_ptr<Model::BattleBriefInfo> BattleBrief() override { return nullptr; }
    IMatchBoardReads* BoardReads() override { return nullptr; }
    IMatchSceneParts* SceneParts() override { return this; }
    Tessil::EventList<const MatchOutcome&>& Finished() override { return _finished; }

    void SetMagicItemGroupVisible(bool) override {}
    void SetSettingButtonVisible(bool) override {}
    void ShowBigNotifyText(const Tessil::String&) override {}
    void ShowUndo() override {}
    void HighlightMoveArea(float, float, float, float, bool) override {}
    std::shared_ptr<Platform::SceneObject> HighlightTemplate() override { return nullptr; }
    bool BeginDefenseEdit() override { return false; }
    std::optional<MatchDefenseEdit> DefenseEdit() override { return std::nullopt; }

private:
    Tessil::EventList<const MatchOutcome&> _finished;
};

}  // namespace Varnik::App::Testing
