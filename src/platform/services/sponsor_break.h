#pragma once
// SponsorBreak: the desktop's rewarded video. There is no advert network on a desktop, so the
// "video" is a short sponsor break the game draws itself over the whole screen:
//
//   0 s          the break covers the screen and takes the pointer over (InputSystem capture:
//                the game under it gets no touches); a small "Skip" button in the top corner
//                ends it at once, without the reward;
//   0 .. 5 s     a countdown (5 ... 1 seconds left) and a bar filling up;
//   5 s          the reward is earned (REWARDAPPROVEDINFO is sent) and a "Close" button appears;
//   closing      HIDDENREWARDED after the reward; USERCLOSEDEARLY then HIDDENREWARDED before it.
//
// It always ends with a close text: an application pause or quit while it is on screen closes it
// early. Time runs on the game clock (headless, a break lasts five stepped seconds). A press is a
// finger going down and up on the same button.
//
// The break is a screen canvas above every other (kSortingOrder), made the first time it is shown
// in a scene and kept, hidden, for the next time: showing it again allocates nothing. Its objects
// live at the scene root under kObjectName.
//
// It has no words of its own: the game puts its title, message and button labels on the labels
// (titleText() ... closeText()), and a countdown writer, when set, writes the countdown for the
// seconds left (0 once the reward is earned). Without one the countdown is the bare number of
// seconds left, and empty once the reward is earned.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/inplace_function.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"

namespace rb {

class Image;
class RectTransform;
class Scene;
class Text;

class SponsorBreak final : public Component, public PointerCapture {
public:
    static constexpr const char* kObjectName = "SponsorBreak";
    static constexpr int kSortingOrder = 30000;
    static constexpr float kDefaultSeconds = 5;

    // The break of the current scene (made, hidden, when there is none yet).
    static SponsorBreak& InScene(Scene& scene);
    // The break on screen now, or nullptr.
    static SponsorBreak* OnScreen();

    // Starts a break whose texts go to the listener object named `listener`. Ignored while one
    // is on screen.
    void Begin(std::string_view listener, float seconds = kDefaultSeconds);
    bool showing() const { return showing_; }
    bool rewardEarned() const { return earned_; }
    float elapsed() const { return elapsed_; }
    float seconds() const { return seconds_; }

    // The buttons a finger presses (the simulated player finds them here). The close button is
    // active only once the reward is earned.
    RectTransform* skipButton() const;
    RectTransform* closeButton() const;

    // The labels, for the game to put its words on.
    Text* titleText() const;
    Text* messageText() const;
    Text* countdownText() const;
    Text* skipText() const;
    Text* closeText() const;
    // Called with the countdown label and the whole seconds left (0: the reward is earned)
    // whenever that number changes; it must not allocate. Empty: the bare number.
    using CountdownWriter = InplaceFunction<void(Text&, int)>;
    void SetCountdownWriter(CountdownWriter writer);

    // Ends the break now: closed early unless the reward was earned.
    void Close();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnCapturedPointer(int64_t pointerId, TouchPhase phase, Vec2 screenPos) override;

private:
    enum class Press : uint8_t { None, Skip, Close };
    void Build(Scene& scene);
    void ShowCountdown(int secondsLeft);
    void Send(std::string_view text);
    void ReleasePointer();
    Press Hit(Vec2 screenPos) const;

    Ref<RectTransform> skip_, close_;
    Ref<Text> countdown_, title_, message_, skipLabel_, closeLabel_;
    CountdownWriter countdownWriter_;
    Ref<Image> bar_;
    std::string listener_;
    int shownSecond_ = -1;
    float elapsed_ = 0;
    float seconds_ = kDefaultSeconds;
    bool showing_ = false;
    bool earned_ = false;
    Press pressed_ = Press::None;
    int64_t pressPointer_ = 0;
    // The break on screen (looked at every frame by the SDK's ready query and the player).
    static inline StaticValue<Ref<SponsorBreak>> s_onScreen{Ref<SponsorBreak>{}};
};

}  // namespace rb
