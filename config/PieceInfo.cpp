/*
 * Resolves keys to piece types, walks a type's stack and supplies its view. Stack navigation
 * combines the group and level that PieceGroup::CreatePieceCache stored, so before that call a
 * type has no neighbours. The view template is loaded on first demand and kept in the type, and
 * shapes and sprites both come from it.
 */
#include "config/PieceInfo.h"

#include "config/InfoManagers.h"
#include "config/PieceGroup.h"

namespace Varnik::Infos {

namespace {
std::shared_ptr<PieceInfo> Lookup(const Tessil::String& key) { return PieceInfoManager::Global().GetInfo(key, false); }
}  // namespace

const std::shared_ptr<PieceInfo>& PieceInfo::Empty() {
    // Built once and shared by all callers, so a change to it would show everywhere.
    static const std::shared_ptr<PieceInfo> empty = [] {
        auto info = std::make_shared<PieceInfo>();
        // Construction leaves the reading defaults, such as SizeUp for EnterEffect; this
        // overwrites them with zeros.
        XmlRecordCodec<PieceInfo>::ZeroFields(*info);
        return info;
    }();
    return empty;
}

std::shared_ptr<PieceInfo> PieceInfo::PopByHeatReplacement_Object() const { return Lookup(PopByHeatReplacement); }
std::shared_ptr<PieceInfo> PieceInfo::CloneSource_Object() const { return Lookup(CloneSource); }
std::shared_ptr<PieceInfo> PieceInfo::CloneTarget_Object() const { return Lookup(CloneTarget); }
std::shared_ptr<PieceInfo> PieceInfo::ClonePop_Object() const { return Lookup(ClonePop); }

bool PieceInfo::CanPieceMatchAll(const Tessil::String& key) {
    auto info = Lookup(key);
    return info && info->CanMatchAll;
}

Tessil::String PieceInfo::GetPieceName(const Tessil::String& key) {
    auto info = Lookup(key);
    return info ? info->Name : key;
}

Tessil::String PieceInfo::NextStackPiece() const {
    if (!_group) return Tessil::String();
    // Level 1 is the thinnest: from level 3 this asks for 2, and from level 1 for 0, which
    // GetPieceKey answers with none.
    return _group->GetPieceKey(_stackNum - 1);
}

Tessil::String PieceInfo::PrevStackPiece() const {
    if (!_group) return Tessil::String();
    return _group->GetPieceKey(_stackNum + 1);
}

Tessil::String PieceInfo::PrimaryStackPiece() const {
    if (_group && _group->FirstIsPrimary) return _group->PrimaryKey();
    return Key;
}

std::shared_ptr<PieceInfo> PieceInfo::NextStackPiece_Object() const { return Lookup(NextStackPiece()); }
std::shared_ptr<PieceInfo> PieceInfo::PrevStackPiece_Object() const { return Lookup(PrevStackPiece()); }
std::shared_ptr<PieceInfo> PieceInfo::PrimaryStackPiece_Object() const { return Lookup(PrimaryStackPiece()); }

void PieceInfo::InitResource() {
    if (!_instance) {
        const Tessil::String& name = ResourceKey.IsNullOrEmpty() ? Key : ResourceKey;
        // A resource of another class casts to null and so also reaches the fallback below.
        _instance = std::dynamic_pointer_cast<SceneObjectTemplate>(ResourceLoader::Load("Pieces/" + name.str()));
    }
    // The fallback is kept like a real template, so the type's own resource isn't tried again.
    if (!_instance)
        _instance = std::dynamic_pointer_cast<SceneObjectTemplate>(ResourceLoader::Load("Pieces/Piece_Miss"));
}

std::shared_ptr<SceneObjectTemplate> PieceInfo::GetTemplatePieceShape() {
    // If both loads failed, nothing is held and the next call tries again.
    if (!_instance) InitResource();
    return _instance;
}

std::shared_ptr<Tessil::Object> PieceInfo::CreatePieceShape() {
    auto shape = GetTemplatePieceShape();
    return shape ? shape->Instantiate() : nullptr;
}

std::shared_ptr<Tessil::Object> PieceInfo::GetPieceSprite() {
    // Reads the sprite from the shared template itself, without instantiating a scene object.
    auto shape = GetTemplatePieceShape();
    return shape ? shape->GetChildSprite("image") : nullptr;
}

}  // namespace Varnik::Infos
