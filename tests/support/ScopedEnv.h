#pragma once

#include <QByteArray>

// Sets an environment variable, or removes it when `value` is null, for the
// life of the object, and then puts back what was there before.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), previous_(qgetenv(name)) {
        Set(value);
    }
    ~ScopedEnv() { Set(previous_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const QByteArray& value) const {
        if (value.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, value);
    }

    const char* name_;
    QByteArray previous_;
};
