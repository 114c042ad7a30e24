#pragma once

namespace cw::engine {

class Scene;

// One component of the scene. Awake is the creation step (register, subscribe), Start runs
// before the component's first frame, Update every frame.
class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float deltaSeconds) { (void)deltaSeconds; }

    Scene* GetScene() const { return _scene; }

protected:
    // A system that must exist once claims its static Instance here; returning false makes the
    // scene discard the newcomer.
    virtual bool ClaimInstance() { return true; }

private:
    friend class Scene;
    Scene* _scene = nullptr;
};

// Base of every singleton system: the first instance becomes T::Instance, a second one is
// discarded by the scene, and the destructor clears Instance so each test can build a new scene.
template <class T>
class SingletonComponent : public Component {
public:
    static inline T* Instance = nullptr;

    ~SingletonComponent() override {
        // By the time this base destructor runs the object is no longer a T, so compare by the
        // flag set when the instance was claimed rather than by a downcast pointer.
        if (_ownsInstance) {
            Instance = nullptr;
        }
    }

protected:
    bool ClaimInstance() override {
        if (Instance != nullptr) {
            return false;
        }
        Instance = static_cast<T*>(this);
        _ownsInstance = true;
        return true;
    }

private:
    bool _ownsInstance = false;
};

}  // namespace cw::engine
