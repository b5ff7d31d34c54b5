#pragma once
// The social SDK: initialised once, then told about every activation of the application (each
// start and each return from the background).
//
// LocalSocialSdk is the desktop stand-in and the test fake in one: it records activations, and
// by default completes an initialisation at once; with `deferInit` it keeps the completion
// callback until CompleteInit(), the way a real SDK answers later. Main thread only.
#include "platform/core/inplace_function.h"

namespace rb {

class SocialSdk {
public:
    using InitCallback = InplaceFunction<void()>;
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `done` runs on the main thread once it is complete.
    virtual void Init(InitCallback done) = 0;
    virtual void ActivateApp() = 0;
};

class LocalSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(InitCallback done) override;
    void ActivateApp() override { ++activations_; }

    // Finishes a deferred initialisation and runs its callback.
    void CompleteInit();

    bool deferInit = false;
    int activations() const { return activations_; }
    int initCalls() const { return initCalls_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    int initCalls_ = 0;
    InitCallback pending_;
};

}  // namespace rb
