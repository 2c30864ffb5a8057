#pragma once

// The program's global objects (model catalogue, link, project, libraries)
// exist once each. The application builds them in its fixed order and
// installs each here; code reaches one through its accessor (TheMemLib() and
// the like). A test installs a fresh object of its own with ScopedGlobal and
// leaves the previous one in place when it ends.
template <typename T>
class GlobalObject {
public:
    static T& Get() {
        if (!current_) {
            static T fallback;
            current_ = &fallback;
        }
        return *current_;
    }

    // Makes `object` the global one; returns the one it replaces.
    static T* Install(T* object) {
        T* previous = current_;
        current_ = object;
        return previous;
    }

private:
    static inline T* current_ = nullptr;
};

template <typename T>
class ScopedGlobal {
public:
    ScopedGlobal() : previous_(GlobalObject<T>::Install(&object_)) {}
    ~ScopedGlobal() { GlobalObject<T>::Install(previous_); }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    T& operator*() { return object_; }
    T* operator->() { return &object_; }

private:
    T object_;
    T* previous_;
};
