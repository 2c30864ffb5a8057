#pragma once

#include <QtGlobal>

// The program's global objects (model catalogue, link, project, libraries,
// output list, prompts, launcher) exist once each. The application builds
// them in its fixed order and installs each here; code reaches one through
// its accessor (TheMemLib() and the like). An accessor whose object was never
// installed stops the program with the type's name: there is no stand-in.
// A test installs a fresh object of its own with ScopedGlobal and leaves the
// previous one in place when it ends.
template <typename T>
class GlobalObject {
public:
    static T& Get() {
        if (!current_) qFatal("%s: no object of this type is installed", Q_FUNC_INFO);
        return *current_;
    }

    static bool IsInstalled() { return current_ != nullptr; }

    // Makes `object` the global one (nullptr removes it); returns the one it
    // replaces.
    static T* Install(T* object) {
        T* previous = current_;
        current_ = object;
        return previous;
    }

private:
    static inline T* current_ = nullptr;
};

// Installs an object that someone else owns for the life of this one, then
// puts back the previous one.
template <typename T>
class GlobalInstallation {
public:
    explicit GlobalInstallation(T* object) : previous_(GlobalObject<T>::Install(object)) {}
    ~GlobalInstallation() { GlobalObject<T>::Install(previous_); }
    GlobalInstallation(const GlobalInstallation&) = delete;
    GlobalInstallation& operator=(const GlobalInstallation&) = delete;

private:
    T* previous_;
};

// Builds an object and installs it as the global T for its own life. `Object`
// is T itself or, for an interface such as the prompts, the implementation
// to install.
template <typename T, typename Object = T>
class ScopedGlobal {
public:
    ScopedGlobal() : installation_(&object_) {}

    Object& operator*() { return object_; }
    Object* operator->() { return &object_; }

private:
    Object object_;
    GlobalInstallation<T> installation_;
};
