/*
 * Polls the game server for the brief of a running battle and shows the answer as text, a score
 * bar and stars. Update adds up frame time and calls Poll, whose replies arrive later in OnBrief
 * or OnError; both write to the same text widget. A reply that allows the login hides the owner
 * object and raises DoLoginGame. Start has to run before the bar is used, because
 * UpdateProgressBar scales the size that Start records.
 */
#include "gui/shell/CountDownComponent.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "client/LoginModel.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/Results.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/LayoutFields.h"
#include "helpers/StringHelper.h"
#include "platform/engine/Engine.h"
#include "protocol/BattleMessages.h"
#include "registry/Rexes.h"
#include "texts/EnumTexts.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Helpers::StringHelper;

LayoutKindDef CountDownComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = CountDownComponent;
    return LayoutKindOf<C>("CountDownComponent", {Ref<C>("content", &C::Content, {"Text"}),
                                                   Ref<C>("goalBar", &C::GoalBar, {"RectTransform"}),
                                                   Refs<C>("stars", &C::Stars, {"Image"}),
                                                   SpritesOf<C>("starsHas", &C::StarsHas),
                                                   SpritesOf<C>("starsEmpty", &C::StarsEmpty)});
}

void CountDownComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// A text the server wrote, at most `limit` bytes (never cut inside a
// character), escaped for the rich-text content; absent or empty is an
// empty line.
std::string ServerText(const std::string& text, std::size_t limit) {
    if (text.empty()) return std::string();
    std::string s = text;
    // With a limit of 256 and a three-byte character at bytes 255 to 257, byte 256 is a
    // continuation byte, so `end` steps back to 255. That is the character's first byte, so the
    // loop stops and the whole character is dropped.
    if (s.size() > limit) {
        std::size_t end = limit;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        s.resize(end);
    }
    // Escaping follows the cut, so the cut cannot split an escape sequence; the limit counts the
    // bytes before escaping.
    return StringHelper::EscapeRichText(s);
}

std::string TextOf(const String& s) { return s.IsNull() ? std::string() : s.str(); }

}  // namespace

void CountDownComponent::Start() {
    // A star without a matching empty sprite keeps the image it has, so the two lists may differ
    // in length.
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        auto star = Stars[i].Lock();
        if (star && i < StarsEmpty.size()) star->SpriteAsset = StarsEmpty[i];
    }
    if (auto bar = GoalBar.Lock()) {
        // The size the bar has now is its full size; it must be read before the next line sets the
        // width to zero.
        _barRect = bar->GetRect();
        bar->SetSize(Platform::Vector2(0, _barRect.height));
    }
    UpdateProgressBar(0);
}

void CountDownComponent::Update() {
    _waitTime += GetEngine().DeltaTime();
    if (_waitTime < PollSeconds) return;
    // Reset to zero rather than reduced by PollSeconds, so one very long frame causes a single
    // poll and not a burst of them.
    _waitTime = 0;
    Poll();
}

void CountDownComponent::Poll() {
    const auto& target = Rexes::TargetGameServerConfig().Value();
    if (!target || target->PlayerId <= 0) return;
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::GetBattleBrief>();
    request->PlayerId = target->PlayerId;
    Varnik::Protocol::Updaters::ProtocolSender::FutureOf<Varnik::Protocol::GetBattleBriefResult> future;
    // A send that throws is shown through OnError like a failed reply, and the next interval tries
    // again.
    try {
        future = sender->SendGetBattleBrief(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    } catch (const std::exception& e) {
        OnError(std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(e.what()), String("CountDownComponent")));
        return;
    }
    if (!future) return;
    // The reply can come after the panel is destroyed, so the callbacks hold a weak handle and do
    // nothing once it no longer locks.
    const Platform::Handle<CountDownComponent> weak(Self<CountDownComponent>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::GetBattleBriefResult>& result) {
            if (auto me = weak.Lock()) me->OnBrief(result);
        })
        .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
            if (auto me = weak.Lock()) me->OnError(error);
        });
}

void CountDownComponent::UpdateProgressBar(float rate) {
    // Not a number or below zero is an empty bar.
    const float fill = rate > 0 ? std::min(rate, 1.0f) : 0.0f;
    // Scaled from the recorded width, not the current one, so repeated calls do not shrink the bar
    // further. With a start width of 200, a rate of 0.25 gives 50 and a rate of 1.5 gives 200.
    if (auto bar = GoalBar.Lock()) bar->SetSize(Platform::Vector2(_barRect.width * fill, _barRect.height));
}

void CountDownComponent::StarGet(int32_t star) {
    // Clamped to the images there are, with a negative count taken as zero. Stars are only lit
    // here: a lower count than last time leaves the earlier ones lit, and SetStarEmpty is what
    // turns one back.
    const std::size_t count = std::min<std::size_t>(Stars.size(), star > 0 ? static_cast<std::size_t>(star) : 0);
    for (std::size_t i = 0; i < count; ++i) {
        auto image = Stars[i].Lock();
        if (image && i < StarsHas.size()) image->SpriteAsset = StarsHas[i];
    }
}

void CountDownComponent::SetStarEmpty(int32_t starNum) {
    if (starNum < 0) return;
    const auto i = static_cast<std::size_t>(starNum);
    if (i >= Stars.size() || i >= StarsEmpty.size()) return;
    if (auto image = Stars[i].Lock()) image->SpriteAsset = StarsEmpty[i];
}

void CountDownComponent::OnBrief(const std::shared_ptr<Varnik::Protocol::GetBattleBriefResult>& result) {
    if (!result) return;
    // Without a brief the text, bar and stars stay as they were, but the login check below still
    // runs.
    if (const auto& brief = result->Brief) {
        // A missing name still leaves an empty first line, so the values after it keep their line
        // positions.
        std::string text = ServerText(TextOf(result->ChallengingPlayerName), MaxTextBytes);
        text += "\n" + Varnik::Model::Texts::ChallengePhaseText::GetText(brief->Phase);
        text += "\n" + std::to_string(brief->Score);
        text += "\n" + std::to_string(brief->StepRest);
        text += "\n" + std::to_string(brief->TargetRest);
        text += std::string("\n") + (brief->Cleared ? "已通关" : "未通关");
        if (auto content = Content.Lock()) content->Content = std::move(text);
        // No 3-star score to measure against: nothing is filled.
        UpdateProgressBar(brief->ScoreMax > 0 ? static_cast<float>(brief->Score) / static_cast<float>(brief->ScoreMax) : 0.0f);
        StarGet(brief->GetStar());
    }
    // A late reply to a poll made before the panel closed logs in no second time.
    auto* owner = Owner();
    if (result->CanLogin && owner && owner->ActiveInHierarchy()) {
        // Hidden before the event is raised, so a reply handled after this point fails the active
        // check above.
        owner->SetActive(false);
        Rexes::DoLoginGame().Invoke();
    }
}

void CountDownComponent::OnError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    const std::string code = error ? TextOf(error->StatusCode) : std::string();
    // Only the text is replaced; the bar and stars keep the last brief's values. A null error is
    // looked up as an empty code.
    if (auto content = Content.Lock()) content->Content = ServerText(Varnik::Helpers::StatusCodeHelper::GetText(code), MaxTextBytes);
}

}  // namespace VarnikScripts::GuiComponent
