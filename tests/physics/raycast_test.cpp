/*
 * Checks what a ray strikes, what it passes by and what the hit reports. The tests line colliders
 * up mostly along z and shoot from the origin, so the nearest face gives the expected distance: a
 * box of size 2 at z = 5 is met at 4. Many rays are cast with no frame run after a change, which
 * shows that queries see it at once. Struck serves where the name is enough, Raycast where the
 * hit's fields matter.
 */
#include <cmath>

#include "engine/physics/mesh_collider.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::LogLevel;
using engine::RaycastHit;
using engine::Physics::Raycast;

TEST_F(PhysicsTest, RayStrikesTheNearestColliderAndReportsWhere) {
    // Made in an order other than that of distance, so taking the first or last collider created
    // would fail.
    Box("Far", {0, 0, 15}, {2, 2, 2});
    Box("Near", {0, 0, 5}, {2, 2, 2});
    Box("Middle", {0, 0, 10}, {2, 2, 2});
    Box("Around", {0, 0, 0}, {1, 1, 1});  // the ray starts inside it

    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.colliderObject()->name, "Near");
    // The direction has length 2, yet the distance is 4 and not 2: it is measured in world units,
    // not in multiples of the direction.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The near face is at 4, so a reach of 3.9 falls short and 4.1 gets there.
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
    EXPECT_EQ(hit.collider, nullptr) << "a miss leaves no stale collider behind";
    EXPECT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.1f));
    EXPECT_EQ(Struck({0, 0, 20}, {0, 0, -1}), "Far");
    EXPECT_EQ(Struck({0, 0, 0}, {0, 1, 0}), "");
}

TEST_F(PhysicsTest, RayNamesTheBodyObjectBesideTheColliderObject) {
    engine::GameObject* purse = Make("hand_purs_01", {0, 0, 5});
    purse->tag = "Pickable";
    auto* body = purse->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    Box("Strap", {0, 0, 5}, {1, 1, 1}, purse);
    Box("Shelf", {3, 0, 5}, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.colliderObject()->name, "Strap");
    EXPECT_EQ(hit.bodyObject(), purse);
    EXPECT_EQ(hit.rigidbody, body);
    // With a body present the transform is the body's, although the strap was struck.
    EXPECT_EQ(hit.transform, &purse->transform());

    ASSERT_TRUE(Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.colliderObject()->name, "Shelf");
    EXPECT_EQ(hit.bodyObject()->name, "Shelf") << "without a body the collider's own object stands for it";
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, SwitchedOffCollidersAndInactiveObjectsLeaveRaysAtOnce) {
    Box("Behind", {0, 0, 10}, {2, 2, 2});
    engine::BoxCollider* front = Box("Front", {0, 0, 5}, {2, 2, 2});
    ASSERT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Front");

    front->SetEnabled(false);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Behind");
    front->SetEnabled(true);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Front");

    front->gameObject().SetActive(false);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Behind");
    front->gameObject().SetActive(true);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Front");

    // Unlike the switches above, destruction is given a frame before the ray is cast.
    engine->Destroy(front->gameObject());
    Frames(1);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Behind");
}

TEST_F(PhysicsTest, LayersAndTriggersDecideWhatStopsARay) {
    Box("Far", {0, 0, 10}, {2, 2, 2});
    engine::BoxCollider* ignored = Box("Ignored", {0, 0, 4}, {2, 2, 2});
    ignored->gameObject().layer = engine::Layers::IgnoreRaycast;
    engine::BoxCollider* volume = Box("Volume", {0, 0, 7}, {2, 2, 2});
    volume->isTrigger = true;

    // The default mask passes over the nearer box on IgnoreRaycast, and a trigger stops a ray
    // while queriesHitTriggers is on.
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Volume");
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}, engine::Physics::AllLayers), "Ignored");
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}, 1 << 3), "") << "nothing on layer 3";

    engine::Physics::queriesHitTriggers = false;
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 1}), "Far");
    // The flag is static and would change the rays of later tests. The check before it is an
    // EXPECT, so a failure there still gets to this line.
    engine::Physics::queriesHitTriggers = true;
}

TEST_F(PhysicsTest, BadRaysStrikeNothing) {
    Box("Wall", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
    // Has to stand before the NaN ray, which does log an error.
    EXPECT_FALSE(log.Count(LogLevel::Error)) << "an empty ray is no fault";
    EXPECT_FALSE(Raycast({0, 0, 0}, {NAN, 0, 1}, hit));
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "Physics.Raycast"), 1);
}

TEST_F(PhysicsTest, MeshColliderTakesRaysAndLeavesOutBadTriangles) {
    auto* quad = Make("Painting", {0, 0, 5})->AddComponent<engine::MeshCollider>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Three indices make a triangle. The last one names vertex 9 of only four, and counted from
    // zero it is the "triangle 2" of the message; the other two still make up the whole quad.
    quad->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 9};
    RaycastHit hit;
    ASSERT_TRUE(Raycast({0.5f, 0.2f, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_TRUE(Raycast({0.5f, 0.2f, 10}, {0, 0, -1}, hit)) << "both faces take rays";
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "triangle 2"), 1);

    quad->triangles = {0, 1, 7};
    // Brings the changed triangles into the physics without running a frame. The only triangle
    // left names vertex 7, so nothing remains to strike.
    engine::Physics::SyncTransforms();
    EXPECT_FALSE(Raycast({0.5f, 0.2f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "its mesh has no triangles"), 1);
}

}  // namespace
}  // namespace physics_test
