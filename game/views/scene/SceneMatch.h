#pragma once
// The owner's side of the match a game scene shows. The owner (the client's
// game scene module, the direct scene's runner, a test) holds the session;
// the scene's board view is handed a weak handle to it before the scene
// starts, attaches its views when it starts and asks the owner to open the
// match over them; the owner steps the session in the engine's update phase
// ahead of every view (its own hook in the scene) and closes it, the view
// detaching its views first. A view that outlives its owner shows nothing.
//
// The owner answers the screens at the match's edge through IMatchHost: it
// chooses the next game, posts their commands to the open match and keeps
// the match's outcome, read from its board after every step and as it closes.
#include <functional>
#include <memory>

#include "game/board/GameSession.h"
#include "game/views/ViewsNamespace.h"
#include "registry/IMatchHost.h"

namespace Platform {
class Engine;
}

namespace Varnik::Views {

class BoardComponent;

// The owner's slot in the update phase: before the views' frame.
inline constexpr int32_t MatchStepOrder = -1;

// What a board view asks of the owner of the session it shows.
class IMatchOwner {
public:
    virtual ~IMatchOwner() = default;
    // The view has started and attached its views: open the match over them.
    virtual void OpenMatchOf(BoardComponent& view) = 0;
    // The view goes (or is told to end the match): close it while the views stand.
    virtual void CloseMatchOf(BoardComponent& view) = 0;
};

// Makes `play` the current game (GamePlays), as every owner of a scene's match does.
void PlayOn(const App::MatchPlay& play);

// The outcome of `session`'s open match as its board stands.
App::MatchOutcome ReadOutcome(const Game::GameSession& session, const Tessil::String& levelKey);

class SceneMatch;

// The process's match host (the client's game scene module) takes the match
// of a direct scene for the time that scene runs, so that the screens reach
// it through the one host; with none the direct scene offers its own.
class IDirectMatchHolder {
public:
    virtual ~IDirectMatchHolder() = default;
    // `match` is the one shown now; none hands the host its own back.
    virtual void HoldDirect(SceneMatch* match) = 0;
};

class SceneMatch final : public App::IMatchHost, private App::IMatchBoardReads {
public:
    SceneMatch();
    ~SceneMatch() override;
    SceneMatch(const SceneMatch&) = delete;
    SceneMatch& operator=(const SceneMatch&) = delete;

    Game::GameSession& Session() const noexcept;
    // The board view shown, while it lives.
    BoardComponent* View() const;
    // Hands the session to `view` (before its scene starts; once per view)
    // and steps it in the engine of the view's scene from its first frame on.
    void Show(BoardComponent& view);
    bool IsOpen() const noexcept;
    // Ends the match: the view detaches its views, then the session closes.
    void Close();

    // Heard once the match is open and begun, and after each frame's step
    // (where the owner reads what the frame decided).
    void SetOpened(std::function<void()> opened);
    void SetStepped(std::function<void()> stepped);

    // The main-line level the match plays (its outcome's LevelKey); set by
    // the owner before the match opens.
    void SetLevelKey(Tessil::String key);

    // ---- the screens' side
    void Play(const App::MatchPlay& play) override { PlayOn(play); }
    bool IsMatchOpen() const override { return IsOpen(); }
    bool Post(Game::MatchCommand command) override;
    std::shared_ptr<const App::MatchOutcome> Outcome() const override;
    std::shared_ptr<Model::BattleBriefInfo> BattleBrief() override;
    Tessil::EventList<const App::MatchOutcome&>& Finished() override;
    App::IMatchBoardReads* BoardReads() override { return IsOpen() ? this : nullptr; }
    App::IMatchSceneParts* SceneParts() override;

private:
    int32_t GoalRestTargetCount() override;
    App::MatchCell LastPlacedCell() override;
    Tessil::String LastPlacedTypeId() override;
    std::vector<App::MatchCell> CellsOfType(const Tessil::String& typeId, int32_t layerId) override;
    int32_t CountOfKey(const Tessil::String& pieceKey, int32_t layerId) override;
    bool IsStickFull() override;
    int32_t FirstReadySkillIndex(int32_t side) override;
    int32_t LastUsedSkillIndex(int32_t side) override;
    void ShowPetTips(int32_t side, const Tessil::String& pet, const Tessil::String& message, float seconds) override;
    void SetSkillFingerTips(int32_t side, int32_t index, bool shown) override;
    template <class R, class F>
    R ReadPets(int32_t side, R neutral, F&& read);
    template <class R, class F>
    R Read(R neutral, F&& read);

    struct Owner;
    std::shared_ptr<Owner> _owner;
};

}  // namespace Varnik::Views
