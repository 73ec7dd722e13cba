/*
 * Builds the coin store on its own canvas and the purchase objects it depends on. Build makes the
 * panel with its opening and closing clips, then AddPurchaseCore creates the IAP that the buy
 * buttons call. Rows of the product table are sorted by index and matched by product id to
 * kPackButtons, which supplies each button's name and purchase method. The Store component
 * receives pointers to the parts it works with, and the panel joins the caller's list of hidden
 * objects.
 */
#include "scenes/StoreLayout.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/engine/anim/Animation.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/UrlOpener.h"
#include "base/util/HelperFuncs.h"
#include "core/text/LanguageHelper.h"
#include "scenes/GameLayout.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneClips.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "ui/store/Store.h"
#include "ui/store/iap/IAP.h"
#include "ui/store/iap/PendingOrderWatcher.h"

namespace pipfold {

namespace {

using CompleteProject::IAP;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;

// Ties a product id to the IAP method that buys it. Coins and price are left out because they come
// from the product table.
struct PackButton {
    const char* productId;
    const char* name;  // the purchase method, and the button's object name
    void (IAP::*buy)();
};

// Looked up by product id, so the order here does not decide where a card stands; the row's index
// does. A product without an entry here gets no card.
constexpr std::array<PackButton, 8> kPackButtons = {{
    {IAP::kProductIDoubleCoinsInAndroid, "BuyDoubleCoins", &IAP::BuyDoubleCoins},
    {IAP::kProductI1000CoinsInAndroid, "Buy1000Coins", &IAP::Buy1000Coins},
    {IAP::kProductI4000CoinsInAndroid, "Buy4000Coins", &IAP::Buy4000Coins},
    {IAP::kProductI20000CoinsInAndroid, "Buy20000Coins", &IAP::Buy20000Coins},
    {IAP::kProductI5000CoinsInAndroid, "Buy5000Coins", &IAP::Buy5000Coins},
    {IAP::kProductI10000CoinsInAndroid, "Buy10000Coins", &IAP::Buy10000Coins},
    {IAP::kProductI20000NewCoinsInAndroid, "Buy20000NewCoins", &IAP::Buy20000NewCoins},
    {IAP::kProductI50000CoinsInAndroid, "Buy50000Coins", &IAP::Buy50000Coins},
}};

constexpr Vector2 kPanelSize{960, 1560};
constexpr Vector2 kCardSize{430, 300};
constexpr float kColumnX[2] = {250, 710};
// Card centres. With cards of 430 by 300, columns 460 apart leave a gap of 30 and rows 320 apart a
// gap of 20; the side margins are 35. The lowest row ends at 240 - 150 = 90, just above the invite
// button, whose top is at 48 + 32 = 80.
constexpr float kRowY[4] = {1200, 880, 560, 240};
constexpr const char* kBought = "bought";

// The double-coins button once bought: a green plate with a white tick.
engine::Pixmap PaintBought() {
    using engine::Pixmap;
    // The size of the button it goes on, so nothing is stretched.
    Pixmap p(340, 96);
    p.Fill(Pixmap::RoundedRect(2, 2, 338, 94, 40), Color::FromRGBA8(0x2E8F52FF));
    // Two strokes that meet at (166, 68) form the tick; the union makes them one shape, filled in
    // one go.
    Pixmap::Distance tick =
        Pixmap::Union(Pixmap::Capsule(150, 50, 166, 68, 8), Pixmap::Capsule(166, 68, 194, 28, 8));
    p.Fill(tick, Color::FromRGBA8(0xF2F4FAFF));
    return p;
}

// The pack's price, written as the player's language writes money.
engine::Button* BuyButton(const PackButton& pack, Transform* card, IAP* iap, double amount,
                          Color color) {
    // The click handler outlives this call, so it holds a Ref and tests it before calling the
    // method on the IAP.
    engine::Ref<IAP> target(iap);
    auto buy = pack.buy;
    engine::Button* b = ui::TextButton(
        pack.name, card, {kCardSize.x / 2, 64}, {340, 96}, "", color,
        [target, buy] {
            if (target) (target.get()->*buy)();
        },
        46);
    // Relies on ui::TextButton naming its text child "Label". The button is made with an empty
    // text, and the composed price fills it at once and again when the language changes. The
    // amount is captured by value, so the label does not depend on the product row.
    ui::Localize(b->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>(),
                 [amount] { return LanguageHelper::Money(HelperFuncs::AutoDoubleCash(amount)); });
    return b;
}

void PackCard(const PackButton& pack, const ProductData& row, Transform* p, Vector2 at, IAP* iap) {
    GameObject* card = panels::Card(std::string("Pack") + std::to_string(row.index), p, at,
                                    kCardSize, ui::kPanelDeep);
    Transform* c = card->transform();
    ui::Picture("Coin", c, {92, 200}, {96, 96}, "coin");
    engine::Text* count = ui::Label("Coins", c, {275, 214}, {250, 80}, "", 58, kGold, true);
    // A copy for the lambda, which runs again on a language change, long after the reference to
    // the row has gone out of scope.
    const int coins = row.coinCount;
    ui::Localize(count, [coins] { return LanguageHelper::Number(coins); });
    count->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* caption =
        ui::Label("Caption", c, {275, 160}, {250, 40}, ui::Key("coins_unit"), 30, kTextDim);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    BuyButton(pack, c, iap, row.amount, ui::kGreen);
}

// Unlike PackCard, this one hands its title and button to the store, along with the picture for
// the bought state, so the store can change the card later.
void DoubleCoinsCard(Store* store, const PackButton& pack, const ProductData& row, Transform* p,
                     Vector2 at, IAP* iap) {
    GameObject* card = panels::Card("DoubleCoins", p, at, kCardSize, ui::kPanelDeep);
    Transform* c = card->transform();
    ui::Picture("Coin", c, {62, 212}, {70, 70}, "coin");
    ui::Picture("Coin2", c, {94, 190}, {70, 70}, "coin");
    store->doubleCoinsText =
        ui::Label("Title", c, {282, 214}, {260, 60}, ui::Key("double_Coins"), 34, kTextLight, true);
    store->doubleCoinsText->wrap = false;
    ui::Label("Caption", c, {285, 160}, {250, 40}, ui::Key("double_every_game"), 28, kTextDim);
    store->doubleCoins = BuyButton(pack, c, iap, row.amount, ui::kOrange);
    // The picture is referred to by name; Build registers it under kBought before any card is
    // made.
    store->areadlyPauchaseSprite = {kBought, {1, 1}};
}

// The payment hub, the two transports, the purchase entry points and the
// watcher of pending orders. A hub or transport already there (a tool or a
// test made it) wins: these destroy themselves.
IAP* AddPurchaseCore(Store* store) {
    // Parent of the IAP and the order watcher, which therefore belong to one tree, while the three
    // services below stand apart from it.
    GameObject* core = GameObject::Create("Purchase");
    // Root objects: a service that survives scene loads takes its whole tree along.
    GameObject::Create("FunctionDefine")->AddComponent<FunctionDefine>();
    GameObject::Create("ServerHttpManager")->AddComponent<NetWork::ServerHttpManager>();
    GameObject::Create("PayCenterHttpManager")->AddComponent<NetWorkPayC::PayCenterHttpManager>();
    auto* iap = GameObject::Create("IAP", core->transform())->AddComponent<IAP>();
    iap->_store = store;
    GameObject::Create("PendingOrders", core->transform())->AddComponent<PendingOrderWatcher>();
    return iap;
}

}  // namespace

// Scans the button table and returns null for an id it does not hold, so callers must check. The
// name is a string constant: nobody has to free it.
const char* StoreLayout::ButtonOf(const std::string& productId) {
    for (const PackButton& pack : kPackButtons)
        if (productId == pack.productId) return pack.name;
    return nullptr;
}

Store* StoreLayout::Build(std::vector<engine::Ref<GameObject>>& hidden) {
    engine::SpriteLibrary::Instance().RegisterPixmap(kBought, PaintBought());

    GameObject* canvas = GameObject::Create("StoreCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 20;
    GameObject* root = ui::Full("Store", canvas->transform());
    auto* store = root->AddComponent<Store>();

    // Taps beside the card land on the panel, not on the screens below it.
    GameObject* panelGo = ui::Full("Panel", root->transform());
    ui::AddImage(panelGo, "white", Color{0, 0, 0, 0.01f});
    auto* anim = panelGo->AddComponent<engine::Animation>();
    anim->defaultClip = "O1";
    anim->AddClip(SceneClips::Panel("O1", SceneClips::PopIn()));
    // Shared by the closing clip's event and the close button; both test it, since either may fire
    // after the store is gone.
    engine::Ref<Store> self(store);
    // The closing clip itself hides the panel: its event at 0.2 calls HidePanel. Without that
    // event, playing O2 would not reach HidePanel.
    anim->AddClip(SceneClips::Panel("O2", SceneClips::PopOut(), {{0.2f, [self] {
                                                                      if (self) self->HidePanel();
                                                                  }}}));
    store->panel = anim;
    // The panel goes into the list, not the root, so the object that carries the Store component
    // is not hidden with it.
    hidden.emplace_back(panelGo);

    GameObject* card =
        panels::Card("StorePanel", panelGo->transform(), layout::kCanvasCenter, kPanelSize);
    Transform* p = card->transform();
    store->coinsImage = ui::Picture("StoreCoin", p, {150, 1462}, {84, 84}, "coin");
    store->storeText = ui::Label("Title", p, {kPanelSize.x / 2, 1460}, {520, 110}, ui::Key("store"),
                                 70, kTextLight, true);
    store->storeText->wrap = false;
    engine::Button* close =
        ui::ImageButton("CloseStore", p, {880, 1470}, {90, 90}, "circle", ui::kGrey, [self] {
            if (self) self->CloseStore();
        });
    close->cancel = true;
    ui::Label("X", close->transform(), {45, 47}, {90, 90}, "×", 60, kTextLight, true);

    IAP* iap = AddPurchaseCore(store);
    // Pointers into the product table, so sorting by index puts the cards in order without copying
    // or changing the rows.
    std::vector<const ProductData*> rows;
    for (const auto& [id, row] : FunctionDefine::ProductDataDict) rows.push_back(&row);
    std::ranges::sort(rows, {}, &ProductData::index);
    // Two columns of four rows give eight places; a ninth row would read past the end of kRowY.
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        const ProductData& row = *rows[i];
        const auto pack = std::ranges::find_if(
            kPackButtons, [&](const PackButton& b) { return row.productId == b.productId; });
        // The place of a skipped row stays empty, because i still moves on and later cards keep
        // their own places.
        if (pack == kPackButtons.end()) continue;
        // Fills left to right, then down: i = 5 gives column 1 and row 2, so the centre is {710,
        // 560}.
        const Vector2 at{kColumnX[i % 2], kRowY[i / 2]};
        // A row that grants no coins is taken as the double-coins product.
        if (row.coinCount == 0) {
            DoubleCoinsCard(store, *pack, row, p, at, iap);
        } else {
            PackCard(*pack, row, p, at, iap);
        }
    }

    // The social page, a link that opens it: a line of text that did nothing
    // read as a broken button.
    const std::string facebook = ScreenLinks::Read().facebook;
    engine::Button* invite =
        ui::ImageButton("Invite", p, {kPanelSize.x / 2, 48}, {620, 64}, "button", ui::kPanelDeep,
                        [facebook] { platform::UrlOpener::Current().Open(facebook); });
    store->invite = invite->gameObject();
    store->loginOrInvite =
        ui::Label("LoginOrInvite", invite->transform(), {310, 32}, {600, 60},
                  ui::Key("login with Facebook"), 32, Color::FromRGBA8(0x8FB4FFFF), true);
    return store;
}

}  // namespace pipfold
