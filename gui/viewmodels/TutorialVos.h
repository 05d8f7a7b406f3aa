#pragma once
// The tutorial's pointers and messages: the finger on a pet card, a message
// spoken by a character or shown with a picture, a scripted dialogue and a
// message about one kind of board piece.
#include <memory>

#include "framework/core/base/String.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/ViewObject.h"

namespace Varnik::ClientModel {

// Held in "Gui.FingerTips". The finger-tips component writes the index of the
// finger it made into ReturnIndex of that very record.
#define VARNIK_FIELDS_FingerTipsVo(F)                                 \
    F(Functions::FingerDir, Direction, Functions::FingerDir::None)    \
    F(SceneObjectHandle, Obj)                                         \
    F(float, OffsetX, 0.0f)                                           \
    F(float, OffsetY, 0.0f)                                           \
    F(int32_t, ReturnIndex, 0)
class FingerTipsVo : public ViewObject {
    TESSIL_RECORD(FingerTipsVo, ViewObject, VARNIK_FIELDS_FingerTipsVo)
};
TESSIL_FIELD_NAMES(FingerTipsVoFields, VARNIK_FIELDS_FingerTipsVo)

// ImgId None is a character message; any other shows the picture and ignores
// Character and RightSideMode.
#define VARNIK_FIELDS_TutorialMessageVo(F)                                                     \
    F(Tessil::String, Message)                                                                 \
    F(Functions::TutorialCharacterTypes, Character, Functions::TutorialCharacterTypes::Teacher) \
    F(bool, RightSideMode, false)                                                              \
    F(Functions::TutorialImgId, ImgId, Functions::TutorialImgId::None)                         \
    F(Functions::Valigns, Align, Functions::Valigns::Top)                                      \
    F(Functions::TutorialDialogModes, Mode, Functions::TutorialDialogModes::FullScreenClose)   \
    F(Action, CallBack)
class TutorialMessageVo : public ViewObject {
    TESSIL_RECORD(TutorialMessageVo, ViewObject, VARNIK_FIELDS_TutorialMessageVo)
};
TESSIL_FIELD_NAMES(TutorialMessageVoFields, VARNIK_FIELDS_TutorialMessageVo)

#define VARNIK_FIELDS_DialogSequenceVo(F)                       \
    F(std::shared_ptr<Functions::DialogSequenceInfo>, Dialog)   \
    F(Action, CallBack)
class DialogSequenceVo : public ViewObject {
    TESSIL_RECORD(DialogSequenceVo, ViewObject, VARNIK_FIELDS_DialogSequenceVo)
};
TESSIL_FIELD_NAMES(DialogSequenceVoFields, VARNIK_FIELDS_DialogSequenceVo)

#define VARNIK_FIELDS_PieceMessageVo(F)                                                        \
    F(Tessil::String, Message)                                                                 \
    F(Tessil::String, PieceKey)                                                                \
    F(Functions::Valigns, Align, Functions::Valigns::Top)                                      \
    F(Functions::TutorialDialogModes, Mode, Functions::TutorialDialogModes::FullScreenClose)   \
    F(Action, CallBack)
class PieceMessageVo : public ViewObject {
    TESSIL_RECORD(PieceMessageVo, ViewObject, VARNIK_FIELDS_PieceMessageVo)
};
TESSIL_FIELD_NAMES(PieceMessageVoFields, VARNIK_FIELDS_PieceMessageVo)

// This file's records, for the family's catalogue.
#define VARNIK_TUTORIAL_VOS(R) R(FingerTipsVo) R(TutorialMessageVo) R(DialogSequenceVo) R(PieceMessageVo)

}  // namespace Varnik::ClientModel
