/*
 * Shows a timed break over the whole screen and reports its outcome to a named listener as
 * advertising events. The widget tree is built once per scene and stays hidden between breaks.
 * Begin resets the state, shows the tree and captures the pointer; Update then counts the time
 * until the reward is earned; a button press, a pause or a quit ends in Close, which gives the
 * pointer back before it sends the closing events. The flag showing_ decides whether these steps
 * act at all, and earned_ decides which events a close sends.
 */
#include "platform/services/sponsor_break.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/advertising.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rb {
namespace {

// Canvas units of the 1080 x 1920 reference screen.
constexpr Vec2 kSkipSize{220, 96};
constexpr Vec2 kCloseSize{420, 140};
constexpr Vec2 kBarSize{720, 28};
constexpr Color kBackdrop{0.035f, 0.04f, 0.09f, 0.97f};
constexpr Color kCard{0.11f, 0.16f, 0.33f, 1};
constexpr Color kAccent{0.98f, 0.72f, 0.18f, 1};
constexpr Color kSkipColor{0.3f, 0.32f, 0.4f, 0.9f};
constexpr Color kBarBack{0.2f, 0.22f, 0.3f, 1};

// An empty label: the game puts its words on it.
Text* AddText(Scene& scene, const char* name, GameObject* parent, int size, Color color) {
    RectTransform* rt = RectTransform::Create(scene, name, parent);
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetFontSize(size);
    label->SetFontStyle(FontStyle::Bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetWrap(true);
    label->SetRichText(false);
    // Touches reach the break through the pointer capture and are matched by Hit, so a label needs
    // no raycast of its own.
    label->SetRaycastTarget(false);
    label->SetColor(color);
    // Too long a text shrinks to fit its box, to half its size at most, then wraps.
    label->SetBestFit(true, size / 2);
    return label;
}

Image* AddPanel(Scene& scene, const char* name, GameObject* parent, Color color) {
    RectTransform* rt = RectTransform::Create(scene, name, parent);
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// The root is inactive between breaks, so the search has to include inactive objects; one that
// skipped them would build a second break each time.
SponsorBreak& SponsorBreak::InScene(Scene& scene) {
    if (GameObject* found = scene.FindIncludingInactive(kObjectName))
        if (auto* existing = found->GetComponent<SponsorBreak>()) return *existing;
    GameObject* root = RectTransform::Create(scene, kObjectName)->owner();
    auto* view = root->AddComponent<SponsorBreak>();
    // Begin copies the listener's name into this buffer, so a name of up to 64 characters
    // allocates nothing when a break starts.
    view->listener_.reserve(64);
    view->Build(scene);
    root->SetActive(false);
    return *view;
}

// Both tests are needed: OnDestroy clears showing_ but leaves the stored Ref as it is, and the Ref
// may also be empty.
SponsorBreak* SponsorBreak::OnScreen() {
    SponsorBreak* view = s_onScreen.Get().Get();
    return view && view->showing_ ? view : nullptr;
}

void SponsorBreak::Build(Scene& scene) {
    GameObject* root = owner();
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    auto* backdrop = root->AddComponent<Image>();
    backdrop->SetColor(kBackdrop);

    Image* card = AddPanel(scene, "Card", root, kCard);
    card->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {880, 900});
    GameObject* c = card->owner();
    Text* title = AddText(scene, "Title", c, 76, kAccent);
    title_ = title;
    title->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -60}, {820, 110});
    Text* message = AddText(scene, "Message", c, 46, Color{0.92f, 0.94f, 1, 1});
    message_ = message;
    message->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -210}, {780, 320});
    Text* countdown = AddText(scene, "Countdown", c, 58, Color{1, 1, 1, 1});
    countdown->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 190}, {820, 90});
    countdown_ = countdown;

    Image* barBack = AddPanel(scene, "Bar", c, kBarBack);
    barBack->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 120}, kBarSize);
    Image* bar = AddPanel(scene, "Fill", barBack->owner(), kAccent);
    bar->rectTransform()->Stretch();
    // The bar keeps its full stretched size and only its filled share changes, so Update just
    // writes a fraction: 2 s into a 5 s break is 0.4.
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0);
    bar_ = bar;

    Image* skip = AddPanel(scene, "Skip", root, kSkipColor);
    skip->rectTransform()->Place({1, 1}, {1, 1}, {-40, -60}, kSkipSize);
    Text* skipLabel = AddText(scene, "Label", skip->owner(), 40, Color{1, 1, 1, 1});
    skipLabel->rectTransform()->Stretch();
    skipLabel_ = skipLabel;
    skip_ = skip->rectTransform();

    Image* close = AddPanel(scene, "Close", root, kAccent);
    close->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 220}, kCloseSize);
    Text* closeLabel = AddText(scene, "Label", close->owner(), 64, Color{0.08f, 0.08f, 0.12f, 1});
    closeLabel->rectTransform()->Stretch();
    closeLabel_ = closeLabel;
    close_ = close->rectTransform();
    // Update activates this button when the reward is earned. Until then Hit skips it because it
    // is inactive.
    close->owner()->SetActive(false);
}

void SponsorBreak::SetCountdownWriter(CountdownWriter writer) {
    countdownWriter_ = std::move(writer);
    // The label shows the writer's words from now on.
    const int shown = shownSecond_;
    // The countdown is never -2, so the call below cannot stop at the unchanged-number test and
    // the new writer gets to rewrite the label. If no number was shown yet, the label waits for
    // Begin.
    shownSecond_ = -2;
    if (shown >= 0) ShowCountdown(shown);
}

Text* SponsorBreak::titleText() const { return title_.Get(); }
Text* SponsorBreak::messageText() const { return message_.Get(); }
Text* SponsorBreak::countdownText() const { return countdown_.Get(); }
Text* SponsorBreak::skipText() const { return skipLabel_.Get(); }
Text* SponsorBreak::closeText() const { return closeLabel_.Get(); }

RectTransform* SponsorBreak::skipButton() const { return skip_.Get(); }
RectTransform* SponsorBreak::closeButton() const { return close_.Get(); }

void SponsorBreak::Begin(std::string_view listener, float seconds) {
    if (showing_) return;
    listener_.assign(listener);
    // A zero, negative or NaN length becomes the default, which also keeps Update from dividing by
    // zero.
    seconds_ = seconds > 0 ? seconds : kDefaultSeconds;
    elapsed_ = 0;
    earned_ = false;
    pressed_ = Press::None;
    showing_ = true;
    // Forgets the last break's number. Without this, a break skipped at 5 and followed by another
    // starting at 5 would count as unchanged, and a label altered in between would keep its text.
    shownSecond_ = -1;
    if (RectTransform* close = close_.Get()) close->owner()->SetActive(false);
    if (Image* bar = bar_.Get()) bar->SetFillAmount(0);
    ShowCountdown(static_cast<int>(std::ceil(seconds_)));
    owner()->SetActive(true);
    s_onScreen = Ref<SponsorBreak>(this);
    InputSystem::Instance().SetCapture(this);
}

// Update calls this every frame, but the label is touched only when the whole second changes. The
// number is remembered before the label is looked up, so a missing label costs nothing more than
// the lookup.
void SponsorBreak::ShowCountdown(int secondsLeft) {
    if (secondsLeft == shownSecond_) return;
    shownSecond_ = secondsLeft;
    Text* text = countdown_.Get();
    if (!text) return;
    if (countdownWriter_) {
        countdownWriter_(*text, secondsLeft > 0 ? secondsLeft : 0);
        return;
    }
    // Without the game's words: the seconds left, and nothing once the reward is earned.
    if (secondsLeft <= 0) {
        text->SetText(std::string_view{});
        return;
    }
    // The longest 32-bit integer takes 11 characters and a terminator, so the text always fits; a
    // failed format gives an empty label.
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%d", secondsLeft);
    text->SetText(std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0));
}

// Once the reward is earned the clock stops, and the break stays up with its Close button until
// something closes it.
void SponsorBreak::Update() {
    if (!showing_ || earned_) return;
    elapsed_ += Time::deltaTime();
    if (Image* bar = bar_.Get()) bar->SetFillAmount(elapsed_ / seconds_);
    if (elapsed_ < seconds_) {
        // Rounding up keeps zero for the earned state: with 4.9 s left the label says 5, and with
        // 0.2 s left it still says 1.
        ShowCountdown(static_cast<int>(std::ceil(seconds_ - elapsed_)));
        return;
    }
    // Set before the event goes out, so if the listener closes the break in response, Close
    // already sees it as earned and sends no early-close event.
    earned_ = true;
    ShowCountdown(0);
    if (RectTransform* close = close_.Get()) close->owner()->SetActive(true);
    Send(AdvertisingEvents::kRewardApproved);
}

void SponsorBreak::Close() {
    if (!showing_) return;
    // Cleared before anything is sent, so a second Close made while the events go out returns at
    // once and they are not repeated.
    showing_ = false;
    pressed_ = Press::None;
    s_onScreen = Ref<SponsorBreak>{};
    ReleasePointer();
    owner()->SetActive(false);
    if (!earned_) Send(AdvertisingEvents::kClosedEarly);
    Send(AdvertisingEvents::kHidden);
}

void SponsorBreak::Send(std::string_view text) { SendAdvertisingEvent(listener_, text); }

// Tells which active button lies under the point. Close is tested first, so it wins if the two
// ever overlap.
SponsorBreak::Press SponsorBreak::Hit(Vec2 p) const {
    RectTransform* close = close_.Get();
    if (close && close->owner()->activeInHierarchy() && close->ContainsScreenPoint(p)) return Press::Close;
    RectTransform* skip = skip_.Get();
    if (skip && skip->owner()->activeInHierarchy() && skip->ContainsScreenPoint(p)) return Press::Skip;
    return Press::None;
}

void SponsorBreak::OnCapturedPointer(int64_t pointerId, TouchPhase phase, Vec2 screenPos) {
    if (!showing_) return;
    switch (phase) {
        case TouchPhase::Began:
            pressed_ = Hit(screenPos);
            pressPointer_ = pointerId;
            break;
        case TouchPhase::Ended:
            // The test against None matters: a finger going down and up on the bare backdrop gives
            // None both times, which would otherwise compare equal and close the break. Sliding
            // off Skip before lifting also leaves it open.
            if (pointerId == pressPointer_ && pressed_ != Press::None && Hit(screenPos) == pressed_) Close();
            pressed_ = Press::None;
            break;
        case TouchPhase::Canceled:
            if (pointerId == pressPointer_) pressed_ = Press::None;
            break;
        default: break;
    }
}

void SponsorBreak::OnApplicationPause(bool paused) {
    if (paused) Close();
}

// A quit that follows a pause finds showing_ already false, so the listener hears of the close
// once.
void SponsorBreak::OnApplicationQuit() { Close(); }

// Runs during teardown too, when there may be no current engine. The capture is cleared only if
// this break still holds it, so one taken over by another object is left alone.
void SponsorBreak::ReleasePointer() {
    if (!Engine::HasCurrent()) return;
    InputSystem* input = Engine::Current().GetSystem<InputSystem>();
    if (input && input->capture() == this) input->SetCapture(nullptr);
}

void SponsorBreak::OnDestroy() {
    // Only the pointer: a destroyed break belongs to a scene being taken down, whose listener
    // goes with it (a pause or a quit comes first and has closed the break properly).
    showing_ = false;
    ReleasePointer();
}

}  // namespace rb
