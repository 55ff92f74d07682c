#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/type_key.h"

namespace engine {

class Runtime;
class SceneObject;

// Something that a scene object carries and owns. Plain attachments cost nothing per frame; one
// that works every frame or runs routines is a Component.
class Attachment {
public:
    explicit Attachment(SceneObject& object) : object(object) {}
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    virtual ~Attachment() = default;

    SceneObject& Object() const { return object; }

private:
    friend class SceneObject;

    virtual void Attached() {}
    virtual void ActivityChanged() {}
    // The object was destroyed. The attachment's memory lasts until the end of the frame.
    virtual void Detached() {}

    SceneObject& object;
};

// A handle that knows when its object is gone. It keeps its identity after that.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject& object);

    // Null for an empty handle and for a destroyed object.
    SceneObject* Get() const;
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const ObjectRef&) const = default;
    std::size_t Hash() const { return std::hash<SceneObject*>()(object.get()); }

private:
    std::shared_ptr<SceneObject> object;
};

// A node of a device's scene, owned by its parent. Later siblings are drawn on top.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Runtime& runtime, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Runtime& GetRuntime() const { return runtime; }
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    // The new child is active and the last sibling.
    SceneObject& CreateChild(std::string childName);
    // Takes the object and all below it out of the scene at once.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }

    SceneObject* Parent() const { return parent; }
    const std::vector<ObjectRef>& Children() const { return children; }
    // Makes this the last child of a parent that is not below it.
    void SetParent(SceneObject& newParent);
    std::size_t SiblingIndex() const;
    // An index past the end makes this the last sibling.
    void SetSiblingIndex(std::size_t index);

    bool IsActive() const { return active; }
    // True when this object and all its ancestors are active.
    bool IsActiveInScene() const { return activeInScene; }
    void SetActive(bool on);

    // Builds T(*this, args...).
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto attachment = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *attachment;
        Attach(detail::KeyOf<T>(), std::move(attachment));
        return added;
    }

    // The first attachment that was added as exactly T, or null.
    template <class T>
    T* Find() const {
        for (const auto& [key, attachment] : attachments) {
            if (key == detail::KeyOf<T>()) return static_cast<T*>(attachment.get());
        }
        return nullptr;
    }

    // Like Find, but also looks below this object, depth first.
    template <class T>
    T* FindInTree() const {
        T* found = Find<T>();
        for (auto child = children.begin(); found == nullptr && child != children.end(); ++child) {
            found = (*child)->FindInTree<T>();
        }
        return found;
    }

    // This object and all below it.
    std::size_t CountTree() const;

private:
    friend class Runtime;

    void Attach(detail::TypeKey key, std::unique_ptr<Attachment> attachment);
    void Adopt(SceneObject& child);
    void LeaveParent();
    void RefreshActivity();
    void Retire();
    void ReleaseAttachments();

    Runtime& runtime;
    std::string name;
    SceneObject* parent = nullptr;
    std::vector<ObjectRef> children;
    std::vector<std::pair<detail::TypeKey, std::unique_ptr<Attachment>>> attachments;
    bool active = true;
    bool activeInScene = true;
    bool destroyed = false;
};

inline ObjectRef::ObjectRef(SceneObject& object) : object(object.shared_from_this()) {}

inline SceneObject* ObjectRef::Get() const {
    return object && !object->IsDestroyed() ? object.get() : nullptr;
}

}  // namespace engine

template <>
struct std::hash<engine::ObjectRef> {
    std::size_t operator()(const engine::ObjectRef& ref) const { return ref.Hash(); }
};
