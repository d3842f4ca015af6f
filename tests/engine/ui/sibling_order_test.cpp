/*
 * Checks that moving an object among its siblings reorders the list it belongs to, for children
 * under a parent as well as for the roots of a scene, and that this order decides which canvas
 * element a raycast hits. The first test plays a chain of moves on two equal sets of objects and
 * compares their names, joined into one string, after each move. The second overlaps two images
 * and casts at the canvas centre before and after a move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using quorvell_test::UiFixture;

class SiblingOrderTest : public UiFixture {
protected:
    static std::string Names(const std::vector<std::unique_ptr<GameObject>>& objects) {
        std::string names;
        for (const auto& object : objects) {
            names += object->GetName();
        }
        return names;
    }
};

TEST_F(SiblingOrderTest, ChildrenAndRootsMoveToTheirNewPlace) {
    world.Scenes().RegisterScene("Roots", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Roots");
    engine::Scene* roots = world.Scenes().ActiveScene();
    // The parent lives in the persistent scene so that it does not appear among the active scene's
    // roots, whose joined names must be just the four letters.
    GameObject* parent = world.Scenes().PersistentScene().CreateGameObject("Parent");
    for (const char* name : {"A", "B", "C", "D"}) {
        parent->GetScene().CreateGameObject(name, parent);
        roots->CreateGameObject(name);
    }
    struct Move {
        std::string name;
        int index;  // 99: to the end
        std::string after;
    };
    // The moves build on each other, starting from ABCD: taking A out leaves BCD, and putting it
    // back at index 2 gives BCAD. The index -5 ends up at the front, and the last move puts B
    // where it already is, so nothing changes.
    const Move moves[] = {
        {"A", 2, "BCAD"}, {"D", 0, "DBCA"}, {"C", 99, "DBAC"}, {"A", -5, "ADBC"}, {"B", 2, "ADBC"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name + " to " + std::to_string(move.index));
        GameObject* child = parent->Find(move.name);
        GameObject* root = nullptr;
        for (const auto& r : roots->Roots()) {
            if (r->GetName() == move.name) {
                root = r.get();
            }
        }
        ASSERT_NE(root, nullptr);
        for (GameObject* object : {child, root}) {
            if (move.index == 99) {
                object->SetAsLastSibling();
            } else {
                object->SetSiblingIndex(move.index);
            }
        }
        EXPECT_EQ(Names(parent->Children()), move.after);
        EXPECT_EQ(Names(roots->Roots()), move.after);
        // Names are one letter long, so a letter's position in the expected string is also its
        // sibling index.
        EXPECT_EQ(child->GetSiblingIndex(), static_cast<int>(move.after.find(move.name)));
    }
}

TEST_F(SiblingOrderTest, TheLastSiblingIsDrawnOnTopAndTakesThePointer) {
    engine::Image* first = engine::DefaultControls::CreateImage(canvasObject, "Gate", {300, 300},
                                                                engine::Color::Red());
    engine::Image* second = engine::DefaultControls::CreateImage(canvasObject, "Switch", {300, 300},
                                                                 engine::Color::Blue());
    engine::Vec2 middle = canvas->CanvasToScreen({540, 960});
    EXPECT_EQ(canvas->Raycast(middle), &second->GetGameObject());
    first->GetGameObject().SetAsLastSibling();
    EXPECT_EQ(canvas->Raycast(middle), &first->GetGameObject());
}

}  // namespace
