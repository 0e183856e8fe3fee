#pragma once
#include <string_view>
#include <vector>

#include "engine/core/operations.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
class Fields;
class GameObject;
class Transform;

// Declares a component class: its type name (as used in scene files) and its
// table of operations callable by name. Put it first in the class body.
#define HF_COMPONENT(Class)                                         \
public:                                                             \
    static constexpr std::string_view TypeName = #Class;            \
    std::string_view typeName() const override { return TypeName; } \
    const ::engine::OperationTable& operations() const override { return ::engine::OperationsOf<Class>(); }

// Base of every behaviour placed on a scene object. The engine calls the hooks:
// Awake once when the object is first active, OnEnable/OnDisable whenever the
// component becomes active and enabled or stops being so, Start before its
// first Update, Update every frame, FixedUpdate every fixed step, OnDestroy
// once before it goes.
//
// Routines stop when the object is deactivated or the component destroyed,
// and keep running when only the component is disabled. Timed invocations
// keep running while the object is inactive and stop when it is destroyed.
class Component {
public:
    virtual ~Component();
    virtual std::string_view typeName() const = 0;
    virtual const OperationTable& operations() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Whether the engine calls Update, LateUpdate and FixedUpdate at all:
    // components that only hold data (shapes, colliders, lights, layout)
    // say no, so a furnished scene costs no frame calls for them.
    virtual bool takesFrameCalls() const { return true; }
    // Lists the fields a scene file may set, once, for loading and writing.
    virtual void Reflect(Fields&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: the hooks run.
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }

    // Calls an operation of the class's table; false (and an error line) when
    // it has none of that name.
    bool CallOperation(std::string_view name, const OperationArg& arg = {});

    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int slot_ = -1;  // position in the engine's update list
};

}  // namespace engine
