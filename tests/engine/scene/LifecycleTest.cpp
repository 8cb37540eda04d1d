/*
 * Checks the order in which a world calls its components' hooks, and how objects behave across
 * activation, destruction, scene loads and parenting. Most lifecycle tests build a small world,
 * act on it, advance it with Step and compare a log of hook names with the expected script. Time
 * moves only through Step, so frames and fixed steps come out the same on every run. The later
 * tests look at load progress, sibling order and transforms directly.
 */
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// About 0.0167 s, too short to bring a FixedUpdate by itself, while a step of 0.02 s does. Two
// such frames add up to 0.033 s and bring exactly one, which is why scripts with two steps hold a
// single FixedUpdate.
constexpr Clock::Ticks kFrame = Clock::kTicksPerSecond / 60;

// Writes each hook it receives to a list it does not own, as "a.Awake" for a recorder named a. The
// list must outlive the component, because destruction is logged as well.
struct Recorder : Component {
    std::vector<std::string>* out;
    std::string name;
    Recorder(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
    void Say(const char* hook) { out->push_back(name + "." + hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Say(f ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Say("Quit"); }
};

using Script = std::vector<std::string>;

struct LifeCase {
    const char* title;
    // Runs after the recorder has been added to an active object, so every script already begins
    // with Awake and OnEnable, before any Step.
    std::function<void(World&, SceneObject&, Recorder&)> act;
    Script expected;
};

} // namespace

TEST(SceneLife, CallSequences)
{
    const std::vector<LifeCase> cases = {
        {"created then one frame",
         [](World& w, SceneObject&, Recorder&) { w.Step(kFrame); },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"fixed step comes before the update",
         [](World& w, SceneObject&, Recorder&) { w.Step(Clock::FromSeconds(0.02)); },
         {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"inactive object: no updates, enable again",
         [](World& w, SceneObject& o, Recorder&) {
             o.SetActive(false);
             w.Step(kFrame);
             // Enabling again repeats OnEnable but not Awake. Start is absent because the only
             // step ran while the object was inactive.
             o.SetActive(true);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}},
        {"destroy is deferred to the end of the frame",
         [](World& w, SceneObject& o, Recorder& r) {
             // Asks for the destruction from inside Update. The victim still gets its LateUpdate
             // in that frame, and only then OnDisable and OnDestroy.
             struct Killer : Component {
                 SceneObject* target;
                 std::vector<std::string>* out;
                 Killer(SceneObject* t, std::vector<std::string>* o) : target(t), out(o) {}
                 void Update() override
                 {
                     GetWorld().Destroy(*target);
                     out->push_back("destroy asked");
                 }
             };
             auto& k = w.CreateObject("k").AddComponent<Killer>(&o, r.out);
             (void)k;
             w.Step(kFrame);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "destroy asked", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        {"focus, pause and quit reach the component",
         [](World& w, SceneObject&, Recorder&) {
             w.SendFocus(false);
             w.SendPause(true);
             w.SendQuit();
         },
         {"a.Awake", "a.OnEnable", "a.Unfocus", "a.Pause", "a.Quit"}},
        {"disabling the component keeps Awake once",
         [](World& w, SceneObject&, Recorder& r) {
             // Disabled before its first frame, the component has not started yet. Start waits for
             // the first step after it is enabled again and comes ahead of that frame's
             // FixedUpdate.
             r.SetEnabled(false);
             w.Step(kFrame);
             r.SetEnabled(true);
             w.Step(kFrame);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
    };
    for (const auto& c : cases) {
        Script log; // outlives the world, which reports OnDestroy into it
        World world;
        auto& object = world.CreateObject("obj");
        auto& rec = object.AddComponent<Recorder>(&log, "a");
        c.act(world, object, rec);
        // Compared while the world is still alive, so the hooks called by its teardown are not
        // part of the script.
        EXPECT_EQ(log, c.expected) << c.title;
    }
}

TEST(SceneLife, ComponentOnInactiveObjectWakesOnActivation)
{
    Script log;
    World world;
    auto& parent = world.CreateObject("parent");
    // The child's own flag stays on, but an inactive parent makes it inactive in the hierarchy,
    // and that holds back even Awake.
    parent.SetActive(false);
    auto& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(&log, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    world.Step(kFrame);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    world.Step(kFrame); // the second frame also owes the first fixed step
    EXPECT_EQ(log, (Script{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

// Children are freed only after every component under the destroyed object has been told.
TEST(SceneLife, ADestroyedParentsComponentStillSeesItsChildWhenTold)
{
    struct Keeper : Component {
        // Set only after AddComponent returns, so hooks called during the adding must not use it.
        // The two that do run at destruction.
        SceneObject* child = nullptr;
        std::vector<std::string>* out;
        explicit Keeper(std::vector<std::string>* o) : out(o) {}
        void OnDisable() override { out->push_back("p.OnDisable sees " + child->Name()); }
        void OnDestroy() override { out->push_back(child->ActiveSelf() ? "p.OnDestroy sees it active" : "inactive"); }
    };
    Script log;
    World world;
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent);
    parent.AddComponent<Keeper>(&log).child = &child;
    world.Step(kFrame);
    // This only marks the parent; the hooks run and the objects go away during the next step.
    world.Destroy(parent);
    world.Step(kFrame);
    EXPECT_EQ(log, (Script{"p.OnDisable sees child", "p.OnDestroy sees it active"}));
    EXPECT_EQ(world.FindObject("child"), nullptr);
}

TEST(SceneLife, WokenParentSeesItsChildrenActive)
{
    struct Probe : Component {
        bool childActiveAtEnable = false;
        // Reads the child from inside the parent's own OnEnable, which tells whether the whole
        // branch counts as active before the first hook runs. The child must exist by then, or
        // at(0) throws.
        void OnEnable() override { childActiveAtEnable = Object().Children().at(0)->ActiveInHierarchy(); }
    };
    World world;
    auto& parent = world.CreateObject("parent");
    parent.SetActive(false);
    world.CreateObject("child", &parent);
    // Added while the parent is inactive, so OnEnable waits for the activation below.
    auto& probe = parent.AddComponent<Probe>();
    parent.SetActive(true);
    EXPECT_TRUE(probe.childActiveAtEnable);
}

TEST(SceneLife, FindAndPersistentObjectsSurviveSceneLoad)
{
    World world;
    world.RegisterScene(0, "Loading", [](World& w) { w.CreateObject("loader"); });
    world.RegisterScene(1, "Main", [](World& w) { w.CreateObject("main").SetTag("Main"); });
    world.LoadScene(0);
    auto& keeper = world.CreateObject("keeper");
    world.CreateObject("inner", &keeper);
    // Only the parent is marked; its child inner has to survive the load along with it.
    world.DontDestroyOnLoad(keeper);
    ASSERT_NE(world.FindObject("loader"), nullptr);
    auto load = world.LoadSceneAsync(1);
    int frames = 0;
    float lastProgress = -1;
    // The cap ends the loop if the load does not finish, so the test fails instead of hanging.
    while (!load->isDone && frames < 100) {
        // Progress may stand still between frames but must not go back.
        EXPECT_GE(load->progress, lastProgress);
        lastProgress = load->progress;
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(frames, 2) << "the bar shows full for a frame, then the scene is built";
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_EQ(world.FindObject("loader"), nullptr);
    EXPECT_NE(world.FindObject("main"), nullptr);
    EXPECT_NE(world.FindObject("keeper/inner"), nullptr);
}

TEST(SceneLife, ALoadHeldBackWaitsFullUntilItMayActivate)
{
    World world;
    world.RegisterScene(0, "Loading", [](World& w) { w.CreateObject("loader"); });
    world.RegisterScene(1, "Main", [](World& w) { w.CreateObject("main"); });
    world.LoadScene(0);
    auto load = world.LoadSceneAsync(1);
    load->allowSceneActivation = false;
    // Ten frames are well beyond the two a free load takes, so only the flag can be holding it.
    // Progress rests at 0.9 and the old scene stays in place.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(world.FindObject("loader"), nullptr);
    load->allowSceneActivation = true;
    // The loading is already done, so one step after the release is enough to swap the scenes and
    // bring progress to 1.
    world.Step(kFrame);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_NE(world.FindObject("main"), nullptr);
}

TEST(SceneLife, LastSiblingMovesAfterTheOthers)
{
    World world;
    auto& parent = world.CreateObject("parent");
    auto& a = world.CreateObject("a", &parent);
    auto& b = world.CreateObject("b", &parent);
    // From the order a, b this gives b, a without changing the number of children. Repeating it on
    // the last child changes nothing.
    a.SetAsLastSibling();
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_EQ(b.SiblingIndex(), 0);
    EXPECT_EQ(parent.Children().size(), 2u);
    a.SetAsLastSibling();
    EXPECT_EQ(a.SiblingIndex(), 1);
}

TEST(SceneTransform, ParentChainAndMirror)
{
    World world;
    auto& parent = world.CreateObject("p");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localScale = {2, 2, 1};
    auto& child = world.CreateObject("c", &parent);
    child.GetTransform().localPosition = {1, 1, 0};
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.GetTransform().Position(), Vec3(12, 2, 0));
    // Setting a world position works backwards to the local one: (14 - 10) / 2 = 2 and 4 / 2 = 2.
    child.GetTransform().SetPosition({14, 4, 0});
    EXPECT_FLOAT_EQ(child.GetTransform().localPosition.x, 2);
    EXPECT_FLOAT_EQ(child.GetTransform().localPosition.y, 2);
    // Half a turn about y reverses the x axis, so the child's local 2 now counts the other way: 10
    // - 2 * 2 = 6. The comparison allows a small error because the rotation is not exact in
    // floating point.
    parent.GetTransform().localEulerAngles = {0, 180, 0};
    EXPECT_TRUE(child.GetTransform().WorldMirrored());
    EXPECT_NEAR(child.GetTransform().Position().x, 6, 1e-4);
}
