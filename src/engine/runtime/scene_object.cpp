/*
 * Keeps the scene as a tree in which parents own their children, and passes changes of activity
 * and destruction down to the attachments. Activity is cached in activeInScene and refreshed from
 * the changed object downwards. Destruction has two stages: Retire marks a subtree and queues it
 * with the runtime, which calls ReleaseAttachments later.
 */
#include "engine/runtime/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime(runtime), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::CreateChild(std::string childName) {
    const auto child = std::make_shared<SceneObject>(runtime, std::move(childName));
    Adopt(*child);
    return *child;
}

void SceneObject::Destroy() {
    if (destroyed) return;
    // The parent's list may hold the last owning reference, so without this one the object could
    // be freed by LeaveParent before Retire runs.
    const ObjectRef keepAlive = *this;
    LeaveParent();
    Retire();
}

void SceneObject::SetParent(SceneObject& newParent) {
    // The walk starts at newParent itself, so making an object its own parent throws too.
    for (const SceneObject* above = &newParent; above != nullptr; above = above->parent) {
        if (above == this) throw std::logic_error("\"" + name + "\" cannot be its own ancestor");
    }
    const ObjectRef keepAlive = *this;
    // Activity is refreshed only in Adopt, so a move between two active parents sends no
    // ActivityChanged.
    LeaveParent();
    newParent.Adopt(*this);
}

std::size_t SceneObject::SiblingIndex() const {
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children;
    return std::ranges::find(siblings, this, &ObjectRef::Get) - siblings.begin();
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    const auto at = [&](std::size_t i) { return siblings.begin() + std::ptrdiff_t(i); };
    const auto from = at(SiblingIndex());
    const auto to = at(std::min(index, siblings.size() - 1));
    if (from == to) return;
    // Rotating keeps the order of the others: in A B C D, moving B to index 3 gives A C D B, and
    // moving D to index 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    runtime.MarkSceneChanged();
}

void SceneObject::SetActive(bool on) {
    if (active == on) return;
    active = on;
    runtime.MarkSceneChanged();
    RefreshActivity();
}

std::size_t SceneObject::CountTree() const {
    std::size_t count = 1;
    for (const ObjectRef& child : children) count += child->CountTree();
    return count;
}

void SceneObject::Attach(detail::TypeKey key, std::unique_ptr<Attachment> attachment) {
    Attachment& added = *attachment;
    attachments.emplace_back(key, std::move(attachment));
    runtime.MarkSceneChanged();
    // Called last, when the attachment is already in the list and Find can return it.
    added.Attached();
}

void SceneObject::Adopt(SceneObject& child) {
    if (destroyed || child.destroyed) throw std::logic_error("the scene object is destroyed");
    children.emplace_back(child);
    child.parent = this;
    runtime.MarkSceneChanged();
    // A new object starts with activeInScene true, so under an inactive parent it is switched off
    // here.
    child.RefreshActivity();
}

void SceneObject::LeaveParent() {
    if (parent == nullptr) return;
    std::erase(parent->children, ObjectRef(*this));
    parent = nullptr;
    runtime.MarkSceneChanged();
}

// The enable steps may add attachments and children, so the loops go by index.
// NOLINTBEGIN(modernize-loop-convert)
void SceneObject::RefreshActivity() {
    const bool now = active && !destroyed && (parent == nullptr || parent->activeInScene);
    // An unchanged object ends the descent: below a child that is itself inactive, nothing changes
    // when its parent is switched.
    if (activeInScene == now) return;
    activeInScene = now;
    for (std::size_t i = 0; i < attachments.size(); ++i) attachments[i].second->ActivityChanged();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActivity();
}

void SceneObject::Retire() {
    // Set before Detached is called, so an ObjectRef to this object already gives null there.
    // ActivityChanged is not sent; Detached stands for both.
    destroyed = true;
    activeInScene = false;
    parent = nullptr;
    runtime.retired.push_back(shared_from_this());
    for (std::size_t i = 0; i < attachments.size(); ++i) attachments[i].second->Detached();
    for (const ObjectRef& child : std::exchange(children, {})) {
        // The Detached of this object or an earlier child may have destroyed this one already; its
        // handle is then null.
        if (child) child->Retire();
    }
}
// NOLINTEND(modernize-loop-convert)

// Later attachments may lean on earlier ones, so they go first.
void SceneObject::ReleaseAttachments() {
    while (!attachments.empty()) {
        // Moved out before the pop, so that its destructor runs when the list is whole again and
        // no longer holds it.
        const auto last = std::move(attachments.back().second);
        attachments.pop_back();
    }
}

}  // namespace engine
