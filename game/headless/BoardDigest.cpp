/*
 * Writes the state of a board as plain text in one fixed order and hashes text to 64 bits. The
 * helpers append to a single string that CanonicalDump passes along, and that string is what gets
 * hashed. A changed separator, label, order or number format therefore changes the digest, and
 * digests stored earlier no longer match.
 */
#include "game/headless/BoardDigest.h"

#include <bit>
#include <cstdio>

#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

namespace {

void Put(std::string& out, std::string_view name, int64_t value) {
    out += name;
    out += '=';
    out += std::to_string(value);
    out += '\n';
}

// A float as its bit pattern: two scores that print alike but differ in the
// last bit are different results.
void PutBits(std::string& out, std::string_view name, float value) {
    char buf[16];
    // Eight hex digits and the terminator need 9 of the 16 bytes; 1.0f gives 3f800000, and 0.0f
    // and -0.0f give different text.
    std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<uint32_t>(value));
    out += name;
    out += '=';
    out += buf;
    out += '\n';
}

// Writes one cell: "-" for none, else id/Hp/wrap/dish/size/stack, so a small piece with Hp 3 may
// read "id/3/0/2/s/1".
void PutPiece(std::string& out, const TazenPiece* p) {
    if (!p) {
        out += '-';
        return;
    }
    out += p->TypeId().str();
    out += '/' + std::to_string(p->Hp);
    out += '/' + std::to_string(static_cast<int32_t>(p->WrapType));
    out += '/' + std::to_string(static_cast<int32_t>(p->CompondDishType()));
    out += p->IsSmall() ? "/s" : "/-";
    out += '/' + std::to_string(p->TotalStackCount());
}

// A null entry is written as 0 to keep the later entries in place: energies 3, none, 5 give
// "3,0,5,". A null list and an empty list give the same text.
void PutSide(std::string& out, std::string_view side, const TazenPetList* pets, const TazenBuffList* buffs) {
    out += side;
    out += ".pets=";
    if (pets)
        for (const auto& pet : pets->AllPets()) out += std::to_string(pet ? pet->Energy() : 0) + ',';
    out += '\n';
    out += side;
    out += ".buffs=";
    if (buffs)
        for (const auto& buff : buffs->Buffs()) out += std::to_string(buff ? buff->Hp : 0) + ',';
    out += '\n';
}

}  // namespace

uint64_t Fnv1a64(std::string_view text) noexcept {
    uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned, since a signed char above 127 would sign-extend and flip the
    // upper bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string CanonicalDump(const TazenBoard& board) {
    std::string out;
    out.reserve(4096);
    Put(out, "result", static_cast<int32_t>(board.GameResult()));
    PutBits(out, "Score", board.Score());
    PutBits(out, "ScoreFromDefender", board.ScoreFromDefender());
    Put(out, "StepUsed", board.StepUsed());
    Put(out, "StepRest", board.StepRest());
    Put(out, "StepBonus", board.StepBonus());
    Put(out, "StepShield", board.StepShield());
    Put(out, "MaxTotalCombo", board.MaxTotalCombo());

    const auto& stats = board.StatsLevel();
#define VARNIK_DUMP_STAT(type, name, ...) Put(out, "stats." #name, stats.name);
    // Expands to one Put per listed field, so adding a field to the list also changes the digest.
    VARNIK_FIELDS_LevelStats(VARNIK_DUMP_STAT)
#undef VARNIK_DUMP_STAT

    for (const auto& l : DumpLayers) {
        out += l.Name;
        out += '=';
        if (const BoardLayer* layer = board.GetLayer(l.Id))
            for (int32_t u = 0; u < board.BoardSizeU; ++u)
                for (int32_t v = 0; v < board.BoardSizeVAll; ++v) {
                    // Cells carry no coordinates; their place in the line is the address. With
                    // BoardSizeVAll 10, cell (2, 3) is entry 23, counted from 0.
                    PutPiece(out, layer->GetPiece(u, v));
                    out += ' ';
                }
        out += '\n';
    }

    out += "stick=";
    if (const TazenStick* stick = board.StickMain()) {
        out += std::to_string(stick->StickSize) + ':';
        for (int32_t i = 0; i < stick->PieceCount(); ++i) {
            PutPiece(out, stick->GetPieceAt(i));
            out += ' ';
        }
    }
    out += '\n';
    PutSide(out, "my", board.MyPetList(), board.MyBuffList());
    PutSide(out, "defender", board.DefenderPetList(), board.DefenderBuffList());
    return out;
}

}  // namespace Varnik::Game
