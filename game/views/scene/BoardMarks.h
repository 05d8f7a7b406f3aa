#pragma once
// The marks the board view lays on the board and owns: the touch marks of
// the stick hints (one per cell), the skill aiming marks, the target
// highlights, the border of the attack area and the wind effects of the
// board rows. Every mark made here is destroyed when it is cleared, and
// ClearAll leaves none behind (the board view calls it at a game's result and
// when the match closes), so a mark never outlives its game.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/board/contracts/ViewTypes.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

// Which targets a skill's highlight shows.
enum class TargetShowModes : int32_t { None = 0, InOrBesideMyArea = 1, All = 2 };

class BoardMarks {
public:
    using Object = std::shared_ptr<Platform::SceneObject>;
    using Cell = std::pair<int32_t, int32_t>;
    static constexpr int32_t RowCount = 8;

    // ---- touch marks
    // The mark of `cell` under `board` at `local`, made from `touchType` when
    // the cell has none; a mark that exists restarts its pop-in.
    void ShowTouchMark(Platform::SceneObject& board, const Platform::SceneObject& touchType, Cell cell,
                       Platform::Vector3 local);
    // Removes every touch mark whose cell is not in `keep`.
    void KeepTouchMarks(const std::vector<Cell>& keep);
    void ClearTouchMarks();
    const std::map<Cell, Object>& TouchMarks() const noexcept { return _touch; }

    // ---- skill aiming
    // Places `mark` under `board` at `local`, owned from now on; its image pulses.
    void AddSkillMark(Platform::SceneObject& board, Object mark, Platform::Vector3 local);
    void ClearSkillMarks();
    const std::vector<Object>& SkillMarks() const noexcept { return _skill; }

    // ---- target highlights and the attack area's border
    void AddHighlight(Platform::SceneObject& board, const Platform::SceneObject& highlightType,
                      Platform::Vector3 local);
    void ClearHighlights();
    // False when the template has no "image" child: that border is destroyed
    // and the caller makes no more.
    bool AddBorder(Platform::SceneObject& space, const Platform::SceneObject& borderType, Platform::Vector3 local,
                   Game::DirectionType direction);
    void ClearBorders();
    void SetHighlightsFlashing(bool flashing) { SetFlashing(_highlights, flashing); }
    void SetBordersFlashing(bool flashing) { SetFlashing(_borders, flashing); }
    const std::vector<Object>& Highlights() const noexcept { return _highlights; }
    const std::vector<Object>& Borders() const noexcept { return _borders; }

    // ---- row effects: slot r holds row r's wind (or nothing)
    void SetRowEffect(int32_t row, Object effect);
    void ClearRowEffects();
    const Object& RowEffect(int32_t row) const;

    // Every touch and skill mark, highlight and border (not the row effects).
    void ClearAll();
    void ClearAllWithRows() {
        ClearAll();
        ClearRowEffects();
    }
    int32_t Count() const;

    // The turn of a border's image for the side it stands on.
    static float BorderTurn(Game::DirectionType direction) noexcept;

    // The timeline of a blast's or a closed area's background, which ends by
    // itself (no mark to own): after `delay` it grows from nothing to its
    // scale over GrowDuration (out-back), holds `hold` seconds, then fades
    // its sprite out and halves over FadeDuration, and goes.
    static constexpr float GrowDuration = 0.2f;
    static constexpr float FadeDuration = 0.5f;
    static void PopInBackground(Platform::SceneObject& background, float delay, float hold);

private:
    static void SetFlashing(const std::vector<Object>& list, bool flashing);
    static void PopIn(Platform::SceneObject& mark);
    static void Pulse(Platform::SceneObject& mark);
    static void KillImageAndDestroy(const Object& mark);
    static void KillFirstSpriteAndDestroy(const Object& mark);

    std::map<Cell, Object> _touch;
    std::vector<Object> _skill, _highlights, _borders;
    std::array<Object, RowCount> _rows{};
};

}  // namespace Varnik::Views
