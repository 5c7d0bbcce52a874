#pragma once
// The instance of a component that the rest of the game reaches as X::S, for a
// class X deriving Published<X>. X says when it becomes reachable (Publish, in
// Awake or On_enable) and when it stops (Unpublish, in its destructor's body,
// so S never names an object whose members are going); a later instance
// replaces an earlier one, and an earlier one going leaves the later in place.
// S is null while no instance is published.

namespace engine {

template <class T>
class Published {
public:
    static inline T* S = nullptr;

protected:
    Published() = default;
    ~Published() = default;
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    void Publish() { S = static_cast<T*>(this); }
    void Unpublish() {
        if (S == static_cast<T*>(this)) S = nullptr;
    }
};

}  // namespace engine
