#pragma once

class EditorObject;

/// Orders placed objects by the names of their scene objects in plain string order (so
/// "gate_10" comes before "gate_2"), the order a built level stores them in.
struct EditorObjectNameComparer {
    /// True when `a`'s name sorts before `b`'s.
    bool operator()(const EditorObject* a, const EditorObject* b) const;
};
