#pragma once
// The general dialogs and the login panels: the one-button message dialog,
// the confirmation, the boot and login screens' dialog, the error report of
// a failed request, the name input, the settings panel, the login panel and
// the channel operator's login result.
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/ViewObject.h"

namespace Varnik::ClientModel {

// The boot and login screens' dialog; its text form is ContentText.
#define VARNIK_FIELDS_CommonDialogVo(F) \
    F(Tessil::String, ButtonText)       \
    F(Tessil::String, ContentText)      \
    F(Action, OnClick)
class CommonDialogVo : public ViewObject {
    TESSIL_RECORD(CommonDialogVo, ViewObject, VARNIK_FIELDS_CommonDialogVo)

    std::string ToString() const override { return ContentText.str(); }
};
TESSIL_FIELD_NAMES(CommonDialogVoFields, VARNIK_FIELDS_CommonDialogVo)

// Held in "Gui.Panel.LoginDialog"; absent means no login panel.
#define VARNIK_FIELDS_LoginDialogVo(F) \
    F(Tessil::String, StatusText)      \
    F(Tessil::String, NameText)
class LoginDialogVo : public ViewObject {
    TESSIL_RECORD(LoginDialogVo, ViewObject, VARNIK_FIELDS_LoginDialogVo)
};
TESSIL_FIELD_NAMES(LoginDialogVoFields, VARNIK_FIELDS_LoginDialogVo)

// Published field by field under "Gui.Panel.YesNoDialog"; the window opens in
// the middle whatever Align says.
#define VARNIK_FIELDS_YesNoDialogVo(F)                      \
    F(bool, ForceClose, false)                              \
    F(Functions::Valigns, Align, Functions::Valigns::Top)   \
    F(Tessil::String, Message)                              \
    F(Action, OnYes)                                        \
    F(Action, OnNo)
class YesNoDialogVo : public ViewObject {
    TESSIL_RECORD(YesNoDialogVo, ViewObject, VARNIK_FIELDS_YesNoDialogVo)
};
TESSIL_FIELD_NAMES(YesNoDialogVoFields, VARNIK_FIELDS_YesNoDialogVo)

// Published field by field under "Gui.Panel.OkDialog"; the scene binds its
// button to "Gui.Panel.OkDialog.OnOk".
#define VARNIK_FIELDS_OkDialogVo(F)                         \
    F(bool, ForceClose, false)                              \
    F(Functions::Valigns, Align, Functions::Valigns::Top)   \
    F(Tessil::String, Message)                              \
    F(Action, OnOk)
class OkDialogVo : public ViewObject {
    TESSIL_RECORD(OkDialogVo, ViewObject, VARNIK_FIELDS_OkDialogVo)
};
TESSIL_FIELD_NAMES(OkDialogVoFields, VARNIK_FIELDS_OkDialogVo)

VARNIK_EMPTY_VO(UserNameInputVo, ViewObject)
VARNIK_EMPTY_VO(SettingVo, ViewObject)

// A failed request: its display text of StatusCode becomes an OK dialog's
// message; Message only travels along.
#define VARNIK_FIELDS_ErrorResultVo(F) \
    F(Tessil::String, Message)         \
    F(Tessil::String, StatusCode)      \
    F(Action, CallBack)
class ErrorResultVo : public ViewObject {
    TESSIL_RECORD(ErrorResultVo, ViewObject, VARNIK_FIELDS_ErrorResultVo)
};
TESSIL_FIELD_NAMES(ErrorResultVoFields, VARNIK_FIELDS_ErrorResultVo)

// Held in "Account.CPUserInfo", which the state monitor renders: its text
// form shows OpToken only masked.
#define VARNIK_FIELDS_AndroidCPLoginVo(F) \
    F(Tessil::String, Operator)           \
    F(Tessil::String, OpUserId)           \
    F(Tessil::String, OpUserName)         \
    F(Tessil::String, OpToken)            \
    F(Tessil::String, OpProductCode)
class AndroidCPLoginVo : public Tessil::Object {
    TESSIL_RECORD(AndroidCPLoginVo, Tessil::Object, VARNIK_FIELDS_AndroidCPLoginVo)

    std::string ToString() const override;
};
TESSIL_FIELD_NAMES(AndroidCPLoginVoFields, VARNIK_FIELDS_AndroidCPLoginVo)

// This file's records, for the family's catalogue.
#define VARNIK_DIALOG_VOS(R) \
    R(CommonDialogVo) R(LoginDialogVo) R(YesNoDialogVo) R(OkDialogVo) R(UserNameInputVo) R(SettingVo) \
    R(ErrorResultVo) R(AndroidCPLoginVo)

}  // namespace Varnik::ClientModel
