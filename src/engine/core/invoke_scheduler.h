#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

/// Delayed and repeating calls by name, on game time. They keep running while their
/// component's object is inactive and end with the component.
class InvokeScheduler {
public:
    /// Calls `action` once, `delay` game seconds from `now`.
    void Invoke(const Component* owner, std::string name, double now, float delay,
                std::function<void()> action);
    /// Calls `action` after `delay` game seconds, then every `rate` seconds.
    void InvokeRepeating(const Component* owner, std::string name, double now, float delay,
                         float rate, std::function<void()> action);
    /// Cancels the owner's calls of that name.
    void Cancel(const Component* owner, const std::string& name);
    /// Cancels every call of the owner.
    void CancelAll(const Component* owner);
    /// True while the owner has a pending call of that name.
    bool IsInvoking(const Component* owner, const std::string& name) const;
    /// Runs the calls that are due at game time `now`.
    void Tick(double now);
    /// Drops every call.
    void Clear() { calls.clear(); }

private:
    struct Call {
        const Component* owner;
        std::string name;
        double due;
        float rate;  // below 0: runs once
        std::function<void()> action;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Call>> calls;
};

}  // namespace engine
