// Scene singletons: found, found while inactive, created bare, re-found after a destroy.
#include <gtest/gtest.h>

#include "frame/constant.h"
#include "frame/find_objects.h"
#include "frame/mono_singleton.h"
#include "frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace rb::game {
namespace {

// The class passes itself to the base as the template argument, which gives each manager class a
// cache of its own. The base supplies Single, Instance and Cached, and kName becomes the name of
// the object made when the scene holds no such manager.
class TestManager : public MonoSingleton<TestManager> {
public:
    static constexpr const char* kName = "TestManager";
    int setting = 0;
};

// A second manager class, needed to show that filling one cache does not disturb another.
class OtherManager : public MonoSingleton<OtherManager> {
public:
    static constexpr const char* kName = "OtherManager";
};

using SingletonTest = frame_test::FrameTest;

// The first call to Single creates the object, and later calls to Single or Instance must return
// that same pointer. Counting the components in the scene catches a duplicate that pointer
// comparison alone would miss.
TEST_F(SingletonTest, MissingManagerIsCreatedBareOnceUnderItsClassName) {
    TestManager* first = TestManager::Single();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "TestManager");
    EXPECT_EQ(first->setting, 0);
    EXPECT_EQ(TestManager::Single(), first);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(Extensions::FindObjectsOfTypeAll<TestManager>().size(), 1u);
    // One cache per class: another manager gets its own object.
    EXPECT_EQ(OtherManager::Single()->gameObject().Name(), "OtherManager");
    EXPECT_EQ(TestManager::Single(), first);
}

// The object is called "Managers", not "TestManager", so the manager has to be found by its
// component type. A lookup by name would miss it and create a second one.
TEST_F(SingletonTest, ManagerInTheSceneIsFoundAndNotDuplicated) {
    auto* placed = scene().CreateObject("Managers")->AddComponent<TestManager>();
    placed->setting = 7;
    EXPECT_EQ(TestManager::Single(), placed);
    EXPECT_EQ(Extensions::FindObjectsOfTypeAll<TestManager>().size(), 1u);
}

TEST_F(SingletonTest, ManagerOnAnInactiveObjectIsFoundAndNotDuplicated) {
    GameObject* parent = scene().CreateObject("Windows");
    auto* hidden = scene().CreateObject("Window", parent)->AddComponent<TestManager>();
    // Switching off the parent makes the child inactive through the hierarchy. A search limited to
    // active objects would miss it and create a duplicate.
    parent->SetActive(false);
    EXPECT_EQ(TestManager::Single(), hidden);
    EXPECT_EQ(Extensions::FindObjectsOfTypeAll<TestManager>().size(), 1u);
}

// The inactive manager is created first, so a search that took the first match of any state would
// return the wrong one.
TEST_F(SingletonTest, ActiveManagerWinsOverAnInactiveOneEarlierInTheScene) {
    GameObject* off = scene().CreateObject("Off");
    off->AddComponent<TestManager>();
    off->SetActive(false);
    auto* on = scene().CreateObject("On")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Single(), on);
}

TEST_F(SingletonTest, DestroyedManagerIsNotReturnedAndIsLookedUpAgain) {
    TestManager* first = TestManager::Single();
    Ref<TestManager> firstRef(first);
    // The object is remembered before the destroy, because the component pointer must not be used
    // after it.
    GameObject* host = &first->gameObject();
    Destroy(first);
    // Destroy takes effect when a frame is stepped, so the checks on the dead component have to
    // come after this.
    StepFrames(1);
    ASSERT_FALSE(firstRef);
    // Cached reports the stored instance without searching or creating. It has to be read before
    // Single, which would fill the cache again.
    EXPECT_EQ(TestManager::Cached(), nullptr);
    TestManager* second = TestManager::Single();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Ref<TestManager>(second));
    // The component went, not its object.
    EXPECT_EQ(scene().Find("TestManager"), host);
}

// Destroying any one instance takes the cached one with it, so removing a duplicate does not leave
// the original in place. The components go and object "A" stays. Code that wants to keep the first
// manager cannot tidy up by destroying the second.
TEST_F(SingletonTest, DestroyingADuplicateAlsoDestroysTheCachedInstance) {
    auto* cached = scene().CreateObject("A")->AddComponent<TestManager>();
    auto* duplicate = scene().CreateObject("B")->AddComponent<TestManager>();
    ASSERT_EQ(TestManager::Single(), cached);
    Ref<TestManager> cachedRef(cached);
    Destroy(duplicate);
    StepFrames(1);
    EXPECT_FALSE(cachedRef);
    EXPECT_NE(scene().Find("A"), nullptr);
    EXPECT_TRUE(Extensions::FindObjectsOfTypeAll<TestManager>().empty());
}

// The cache is static and would outlive the scene it points into, so a launch has to clear it.
// Cached is checked before Single for that reason.
TEST_F(SingletonTest, CacheStartsEmptyAtEveryLaunch) {
    TestManager::Single();
    Relaunch();
    EXPECT_EQ(TestManager::Cached(), nullptr);
    EXPECT_EQ(TestManager::Single()->gameObject().Name(), "TestManager");
}

TEST_F(SingletonTest, MainCameraIsFoundAgainAfterTheOldOneIsDestroyed) {
    auto makeCamera = [&](const char* name) {
        GameObject* go = scene().CreateObject(name);
        // The lookup depends on this tag. The objects are named "First" and "Second", so their
        // names cannot be what is matched.
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    };
    // Asking before a camera exists must give null without remembering it, since the next lookup
    // has to find the new one.
    EXPECT_EQ(Constant::GetMainCamera(), nullptr);
    Camera* first = makeCamera("First");
    EXPECT_EQ(Constant::GetMainCamera(), first);
    Destroy(&first->gameObject());
    StepFrames(1);
    Camera* second = makeCamera("Second");
    EXPECT_EQ(Constant::GetMainCamera(), second);
}

// The object and its component are looked up separately. Both must be found while the object is
// switched off, must become null after it is destroyed, and must then pick up a replacement.
TEST_F(SingletonTest, EventSystemIsCachedAndFoundEvenWhileSwitchedOff) {
    EXPECT_EQ(Constant::EventSystemComponent(), nullptr);
    GameObject* es = scene().CreateObject("EventSystem");
    auto* component = es->AddComponent<rb::EventSystem>();
    es->SetActive(false);
    EXPECT_EQ(Constant::EventSystem(), es);
    EXPECT_EQ(Constant::EventSystemComponent(), component);
    es->SetActive(true);
    EXPECT_EQ(Constant::EventSystem(), es);
    Destroy(es);
    StepFrames(1);
    EXPECT_EQ(Constant::EventSystem(), nullptr);
    EXPECT_EQ(Constant::EventSystemComponent(), nullptr);
    GameObject* replacement = scene().CreateObject("EventSystem");
    // The replacement has no component yet, so the object is recognised by its name. The component
    // added afterwards is still found, so its earlier absence was not cached.
    EXPECT_EQ(Constant::EventSystem(), replacement);
    auto* second = replacement->AddComponent<rb::EventSystem>();
    EXPECT_EQ(Constant::EventSystemComponent(), second);
}

}  // namespace
}  // namespace rb::game
