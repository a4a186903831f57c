/*
 * Checks that an interface reference follows the life of the object behind it. A component reads
 * null as soon as it is destroyed, while a plain object, which the engine does not track, stays
 * until the reference is cleared.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
};

class InterfaceRefGreeter : public Component, public Greeter {
public:
    static void Describe(Describer<InterfaceRefGreeter>&) {}
    int Greet() override { return 1; }
};
VL_COMPONENT(InterfaceRefGreeter)

class PlainGreeter : public Greeter {
public:
    int Greet() override { return 2; }
};
}  // namespace

class InterfaceRefs : public EngineTest {};

TEST_F(InterfaceRefs, AComponentBehindAnInterfaceReadsNullOnceDestroyedAPlainObjectStays) {
    auto* component = GameObject::Create("Owner")->AddComponent<InterfaceRefGreeter>();
    PlainGreeter plain;
    InterfaceRef<Greeter> toComponent = component;
    InterfaceRef<Greeter> toPlain = &plain;
    EXPECT_EQ(toComponent->Greet(), 1);
    EXPECT_EQ(toPlain->Greet(), 2);

    // Destroying the owner reaches its components too.
    Object::Destroy(component->gameObject());
    EXPECT_FALSE(toComponent) << "null at once, before the sweep";
    // The identity keeps the old address for comparison even though the reference reads null. The
    // cast is needed because Greeter is the second base, whose address can differ from the
    // component's own.
    EXPECT_EQ(toComponent.identity(), static_cast<Greeter*>(component));
    engine->StepFrames(1);
    EXPECT_EQ(toComponent.get(), nullptr);
    EXPECT_EQ(toPlain.get(), &plain);
    toPlain = nullptr;
    EXPECT_FALSE(toPlain);
}
