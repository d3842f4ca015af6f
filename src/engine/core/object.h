#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

/// Shared record of whether an object still exists; handles read it.
struct ObjectToken {
    Object* target = nullptr;  ///< the object, or null once it is destroyed
};

/// Base of everything that lives in a scene (objects and components): an identity and a
/// token that handles watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A number unique to this object for the life of the process.
    uint64_t InstanceId() const { return instanceId; }
    /// True once destruction was asked for; the object still exists until the frame ends.
    bool IsDestroying() const { return destroying; }
    /// The token handles share.
    const std::shared_ptr<ObjectToken>& Token() const { return token; }

protected:
    /// Marks the object as asked to be destroyed.
    void MarkDestroying() { destroying = true; }

private:
    std::shared_ptr<ObjectToken> token;
    uint64_t instanceId;
    bool destroying = false;

    friend class DestroyQueue;
};

/// A reference to an object that reads as empty once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target)  // NOLINT(google-explicit-constructor)
        : token(target ? target->Token() : nullptr), pointer(target) {}

    /// The object, or null when there is none or it was destroyed.
    T* Get() const { return token && token->target ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when both name the same living object (or both are empty).
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    /// Forgets the object.
    void Reset() {
        token.reset();
        pointer = nullptr;
    }

private:
    std::shared_ptr<ObjectToken> token;
    T* pointer = nullptr;
};

}  // namespace engine
