#pragma once
// Shared by the magic-item tests: the texts the items show, a catcher of the
// dialogs handed to the global mapper, and item buttons made on scene objects.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/magic/GameMagicItemList.h"
#include "game/views/magic/MagicItemComponents.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/ClientTextInfo.h"
#include "platform/engine/Engine.h"

namespace VarnikMagicTest {

using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::Mapping::IDezHandler;

// Text records as rows of one collection; the row keys are prefixed with
// the table's id and a point where it has one.
inline void StoreTexts(const char* table, std::initializer_list<std::pair<const char*, const char*>> rows) {
    auto collection = std::make_shared<Tessil::DataCollection>(Tessil::String(table), Tessil::String(table));
    for (const auto& [key, text] : rows) {
        auto record = std::make_shared<Varnik::Model::ClientTextInfo>();
        record->Text = Tessil::String(text);
        auto row = std::make_shared<Tessil::DataObject>(Tessil::String(key));
        row->Add(record);
        collection->AddDataObject(row);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

inline constexpr const char* AddStepText = "Use it now?";
inline constexpr const char* NoDiamondText = "No diamonds left";

// The items' client texts and one status code's display text.
inline void StoreMagicTexts() {
    StoreTexts("ClientText", {{"MagicAddStep", AddStepText},
                              {"AskDiamondUseMaigc", "Pay {0} diamonds?"},
                              {"NoOpenShop", "The shop is closed."}});
    StoreTexts(nullptr, {{"Model.ktype|VarnikStatusCode.NotEnoughDiamond", NoDiamondText}});
}

inline std::string PriceQuestion(int price) {
    return "Pay <color=#FB00F0FF>" + std::to_string(price) + "</color> diamonds?";
}

// Every dialog handed over, as "yes-no: message", "ok: message" or "clear stick".
class DialogCatcher final : public Tessil::Object,
                            public IDezHandler<Varnik::ClientModel::YesNoDialogVo>,
                            public IDezHandler<Varnik::ClientModel::OkDialogVo>,
                            public IDezHandler<Varnik::ClientModel::ClearStickVo> {
public:
    void Handle(const std::shared_ptr<Varnik::ClientModel::YesNoDialogVo>& v) override {
        Log.push_back("yes-no: " + v->Message.str());
        LastYesNo = v;
    }
    void Handle(const std::shared_ptr<Varnik::ClientModel::OkDialogVo>& v) override {
        Log.push_back("ok: " + v->Message.str());
        LastOk = v;
    }
    void Handle(const std::shared_ptr<Varnik::ClientModel::ClearStickVo>& v) override {
        Log.push_back("clear stick");
        LastClearStick = v;
    }

    // Offered to the global mapper until the returned offers are disposed.
    static std::vector<std::shared_ptr<Tessil::IDisposable>> Offer(const std::shared_ptr<DialogCatcher>& c) {
        const auto& mapper = DezMapper::Global();
        return {mapper->ProvideHandler<Varnik::ClientModel::YesNoDialogVo>(c),
                mapper->ProvideHandler<Varnik::ClientModel::OkDialogVo>(c),
                mapper->ProvideHandler<Varnik::ClientModel::ClearStickVo>(c)};
    }
    void Clear() {
        Log.clear();
        LastYesNo = nullptr;
        LastOk = nullptr;
        LastClearStick = nullptr;
    }

    std::vector<std::string> Log;
    std::shared_ptr<Varnik::ClientModel::YesNoDialogVo> LastYesNo;
    std::shared_ptr<Varnik::ClientModel::OkDialogVo> LastOk;
    std::shared_ptr<Varnik::ClientModel::ClearStickVo> LastClearStick;
};

inline void Press(const Tessil::Extensions::Ludra::Action& button) {
    ASSERT_TRUE(button);
    button->Callback()();
}

// An item button: its GameMagicItem of `type` with both texts, and component C.
template <class C>
std::shared_ptr<C> MakeButton(Platform::Engine& engine, Varnik::Model::MagicItemTypes type, const char* name = "Item") {
    auto obj = engine.CreateObject(name);
    auto item = obj->AddComponent<Varnik::Views::GameMagicItem>();
    item->MagicType = type;
    item->Name = Tessil::String(name);
    item->CardNumText = engine.CreateObject("CardNum", obj.get())->AddComponent<Platform::Text>();
    item->SkillNameText = engine.CreateObject("SkillName", obj.get())->AddComponent<Platform::Text>();
    return obj->AddComponent<C>();
}

}  // namespace VarnikMagicTest
