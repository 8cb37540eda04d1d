/*
 * Checks which drawers the draw list calls and in what order. A Probe stands in for a real drawer:
 * it paints nothing and appends its object's name to a log. The tests build a scene, run one draw
 * pass and compare the log with the expected names.
 */
#include "tests/support/DrawFixture.hpp"

#include "engine/draw/Drawer.hpp"
#include "engine/ui/UiCanvas.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Probe : Drawer {
    std::vector<std::string>* log;
    DrawSpace space;
    Probe(std::vector<std::string>* l, DrawSpace s) : log(l), space(s) {}
    DrawSpace Space() const override { return space; }
    void Draw(const DrawContext&) override { log->push_back(Object().Name()); }
};

class DrawOrder : public DrawFixture {
protected:
    Probe& Add(const std::string& name, int order, float z = 0, SceneObject* parent = nullptr, DrawSpace space = DrawSpace::World)
    {
        SceneObject& o = world->CreateObject(name, parent);
        o.GetTransform().localPosition.z = z;
        auto& p = o.AddComponent<Probe>(&log, space);
        p.sortingOrder = order;
        return p;
    }
    std::vector<std::string> log;
};

TEST_F(DrawOrder, DrawListSortsWorldBySortingOrderThenDepthThenCreation)
{
    Add("late", 2);
    Add("first", -1);
    Add("tieA", 0);
    Add("far", 0, 5);
    Add("tieB", 0);
    Add("near", 0, -5);
    Render();
    // Depth decides only within one sorting order: at order 0, z 5 comes first, then the two at z
    // 0 as created, then z -5.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "far", "tieA", "tieB", "near", "late"}));
}

TEST_F(DrawOrder, DrawListSkipsInactiveAndDisabledDrawers)
{
    Add("shown", 0);
    Add("off", 0).SetEnabled(false);
    SceneObject& hidden = world->CreateObject("hiddenParent");
    Add("child", 0, 0, &hidden);
    // The child's own switches stay on; an inactive parent is enough to hide it.
    hidden.SetActive(false);
    Render();
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
}

TEST_F(DrawOrder, DrawListDrawsCanvasesAfterWorldInSortingOrderAndHierarchy)
{
    SceneObject& top = world->CreateObject("TopCanvas");
    // Created first but drawn last, so the canvas order must come from sortingOrder.
    top.AddComponent<UiCanvas>().sortingOrder = 10;
    SceneObject& bottom = world->CreateObject("BottomCanvas");
    bottom.AddComponent<UiCanvas>();
    // The orders 99 and -99 have no effect inside a canvas: a parent is drawn before its child,
    // and the child before the parent's next sibling.
    Probe& panel = Add("panel", 99, 0, &bottom, DrawSpace::Screen);
    Add("label", -99, 0, &panel.Object(), DrawSpace::Screen);
    Add("sibling", 0, 0, &bottom, DrawSpace::Screen);
    Add("overlay", 0, 0, &top, DrawSpace::Screen);
    Add("sprite", 50);
    // It has no canvas above it, so it must not be drawn.
    Add("stray screen drawer", 0, 0, nullptr, DrawSpace::Screen);
    Render();
    EXPECT_EQ(log, (std::vector<std::string>{"sprite", "panel", "label", "sibling", "overlay"}));
}

TEST_F(DrawOrder, DrawListWithoutRendererDrawsNothing)
{
    Add("a", 0);
    drawList.Draw(*world, Graphics{});
    EXPECT_TRUE(log.empty());
}

} // namespace
