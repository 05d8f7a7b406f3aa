#pragma once
// The board as a maker of pieces: the factory over its arena and level, the
// limited pieces, the last placed piece and the record's check entries.
#include "game/board/BoardContext.h"

namespace Varnik::Infos {
class PieceInfo;
}  // namespace Varnik::Infos

namespace Varnik::Game {

class IBoardPieces : public virtual IBoardContext {
public:
    // Copied into each new record; when on, every recorded step carries
    // extra check entries. Nothing in the game turns it on.
    static inline bool RecorderExInfoEnabled = false;

    // A new piece of the type `key`, made in the board's arena and initialised,
    // in no cell; none for an empty or unknown key, a Void type or a full arena.
    virtual TazenPiece* CreatePiece(const Tessil::String& key) = 0;
    virtual TazenPiece* CreatePiece(SpawnLibraryType lib, int32_t index) = 0;
    virtual TazenPiece* CreateRandomPiece(bool mustFood, SpawnLibraryType type, const Tessil::String& except) = 0;
    virtual std::shared_ptr<Infos::PieceInfo> RequestLimitedPiece(SpawnLibraryType spawnType) = 0;
    virtual void DestroyPiece(TazenPiece* piece) = 0;
    virtual TazenPiece* LastPlacedPiece() const noexcept = 0;
    virtual void SetLastPlacedPiece(TazenPiece* value) noexcept = 0;
    virtual int32_t LastRandomValue() const noexcept = 0;
    virtual void RecordExInfo(const Tessil::String& name, int32_t u, int32_t v, int32_t value,
                              const Tessil::String& exInfo) = 0;

protected:
    ~IBoardPieces() = default;
};

}  // namespace Varnik::Game
