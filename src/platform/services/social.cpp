/*
 * Counts initialisations and keeps the callback in pending_ until CompleteInit runs it.
 */
#include "platform/services/social.h"

#include <utility>

namespace rb {

void LocalSocialSdk::Init(InitCallback done) {
    ++initCalls_;
    pending_ = std::move(done);
    if (!deferInit) CompleteInit();
}

void LocalSocialSdk::CompleteInit() {
    initialized_ = true;
    // Taken out before the call, so a callback that calls Init again can store its own in
    // pending_.
    InitCallback done = std::move(pending_);
    if (done) done();
}

}  // namespace rb
