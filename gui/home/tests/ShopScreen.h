/*
 * Logs a prepared player into a test world, builds the shop page and purchase window from their
 * layouts, and reads back what they show. The constructor fills the player before SetUp hands it
 * to LogIn; SetUp then draws the page once. A test changes the cache through Data or the prices
 * through NormalRow, and calls Redraw to bring the page up to date. The price table is a shared
 * default, so SetUp keeps the original and TearDown puts it back.
 */
#pragma once
// What the shop's tests share: the kit's logged-in world with the support
// module, a player of the sample whose shop is open (two card offers, one
// strengthening offer of an owned pet), the shop page and the purchase
// window made from their layouts, and the rank bands indexed as the
// program's data module does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/BuyingWindowComponent.h"
#include "gui/home/Gui_PageShopBehavior.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"

namespace ShopTesting {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::PathOf;

inline std::shared_ptr<ShopCardItem> Offer(const char* card, int32_t times = 0) {
    auto offer = std::make_shared<ShopCardItem>();
    offer->Card = String(card);
    offer->Times = times;
    return offer;
}

class ShopScreen : public ::testing::Test {
protected:
    // Corgi is owned and offered twice, as a card and as a strengthening, while Tabby is offered
    // only as a card. Tabby's offer starts with Times at 2, the others at 0.
    ShopScreen() {
        player = std::make_shared<GameData>();
        player->CharacterLevel = 10;
        player->Gold = 1000;
        player->Diamond = 50;
        player->OpenedGameSystem = {GameSystemEnum::ShopCard};
        auto corgi = std::make_shared<PlayerPetItem>();
        corgi->Pet = String("Pet.Corgi");
        corgi->Level = 5;
        corgi->Strengthen = 3;
        player->Pets = {corgi};
        // Tabby is not owned; Corgi is.
        player->ShopCardItems = {Offer("Pet.Tabby", 2), Offer("Pet.Corgi")};
        player->ShopCardStrengthen = {Offer("Pet.Corgi")};
    }
    void SetUp() override {
        world.withSupport = true;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(BattleConfig::Default() && ShopConfig::Default());
        // The index is built before the page and the window exist, so their first draw already
        // finds it.
        BattleConfig::Default()->CreateCache();
        // This keeps the pointer, not a copy. It stays the original because NormalRow installs a
        // new object instead of editing this one.
        savedShop = ShopConfig::Default();
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        pageRoot = world.engine->Templates().Instantiate("home/ShopPage", canvas.get());
        windowRoot = world.engine->Templates().Instantiate("home/BuyingWindow");
        ASSERT_TRUE(pageRoot && windowRoot);
        page = pageRoot->GetComponent<Gui_PageShopBehavior>();
        // The window's components sit on this child of the layout, not on the root that
        // Instantiate returns.
        auto windowObj = windowRoot->Find("BuyingWindow");
        ASSERT_TRUE(page && windowObj);
        window = windowObj->GetComponent<BuyingWindowComponent>();
        popUp = windowObj->GetComponent<Varnik::Views::PopUpWindowComponent>();
        ASSERT_TRUE(window && popUp);
        world.Step(2);
        Redraw();
    }
    void TearDown() override { ShopConfig::Default(savedShop); }

    // The normal rarity's price row replaced: `count` copies at `price`.
    void NormalRow(int32_t count, int32_t price) {
        // Each call starts from the saved table, so calls do not pile up: NormalRow(5, 100)
        // followed by NormalRow(2, 40) leaves one normal row, 2 copies at 40. The rows of other
        // rarities are shared with the original through their pointers, so they must not be edited
        // here.
        auto config = std::make_shared<ShopConfig>(*savedShop);
        auto row = std::make_shared<ShopCardPriceConfigB>();
        row->Rare = RareValue::Normal;
        row->Count = count;
        row->Prices = price;
        config->ShopCardPrices = {row};
        for (const auto& other : savedShop->ShopCardPrices)
            if (other && other->Rare != RareValue::Normal) config->ShopCardPrices.push_back(other);
        // Nothing is redrawn here; a test that checks prices drawn on the page calls Redraw
        // afterwards.
        ShopConfig::Default(config);
    }
    GameData& Data() const { return *world.Cache()->Data(); }
    void Redraw() {
        page->PerformDisplay(world.Cache()->Data());
        world.Step(2);
    }
    std::shared_ptr<Gui_Item_ShopCardBehavior> CardView(size_t i) const { return page->ShopCardItems.at(i).Lock(); }
    std::shared_ptr<Gui_Item_ShopCardBehavior> StrengthenView(size_t i) const {
        return page->ShopStrengthenItems.at(i).Lock();
    }
    std::shared_ptr<Gui_Item_ShopChestBehavior> ChestView(size_t i) const { return page->ShopChestItems.at(i).Lock(); }
    template <class T>
    static bool Shown(const std::shared_ptr<T>& view) {
        // A null view counts as not shown, so a false result does not prove that the view exists.
        return view && view->Owner() && view->Owner()->ActiveSelf();
    }
    static std::string Digits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& handle) {
        auto digits = handle.Lock();
        // The marker tells a missing digit group from one whose text is empty.
        return digits ? digits->text().str() : std::string("<none>");
    }
    static Platform::Color ColorOf(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& handle) {
        auto digits = handle.Lock();
        return digits ? digits->color() : Platform::Color();
    }
    static bool Enabled(const Platform::Handle<Platform::Button>& handle) {
        auto button = handle.Lock();
        return button && button->Interactable;
    }
    // Opens the purchase window on an offer, as a card item's tap does.
    void OpenWindow(const std::shared_ptr<ShopCardItem>& offer) {
        auto vo = std::make_shared<Varnik::ClientModel::BuyingCardVo>();
        vo->Card = offer;
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::BuyingCardVo>(vo);
        world.Step();
    }
    // The path starts from the window's real place in the scene, so it stays right if the layout's
    // root is renamed.
    std::string WindowPath(const char* child) const { return PathOf(*window->Owner()) + "/" + child; }

    // Declared first and so destroyed last, after the fixture has dropped its own references to
    // the page and the window.
    LoggedInWorld world;
    std::shared_ptr<GameData> player;
    std::shared_ptr<ShopConfig> savedShop;
    std::shared_ptr<Platform::SceneObject> canvas, pageRoot, windowRoot;
    std::shared_ptr<Gui_PageShopBehavior> page;
    std::shared_ptr<BuyingWindowComponent> window;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
};

}  // namespace ShopTesting
