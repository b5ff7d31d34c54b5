#include "platform/services/notifications.h"

namespace rb {

// --- recording ---

namespace {
// Room made up front for the texts of a reminder: the game's longest is 80 bytes.
constexpr std::size_t kTextRoom = 128;
constexpr std::size_t kSlotsUpFront = 8;
}  // namespace

RecordingNotifications::RecordingNotifications() {
    pending_.resize(kSlotsUpFront);
    for (LocalNotification& slot : pending_) {
        slot.title.reserve(kTextRoom);
        slot.message.reserve(kTextRoom);
    }
}

void RecordingNotifications::Send(const LocalNotification& n) {
    if (count_ < pending_.size()) {
        pending_[count_] = n;  // copy-assigning keeps the slot's buffers when the text fits
    } else {
        pending_.push_back(n);
    }
    ++count_;
    ++scheduled_;
}

void RecordingNotifications::CancelAll() {
    count_ = 0;
    ++cancelCalls_;
}

}  // namespace rb
