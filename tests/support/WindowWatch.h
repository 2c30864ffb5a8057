#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace TestSupport {

// Runs `step` once on the first window that `find` finds among the popup
// and modal windows while the code under test waits in a nested loop.
class WindowWatch {
public:
    using Finder = std::function<QWidget*()>;
    WindowWatch(Finder find, std::function<void(QWidget*)> step)
        : find_(std::move(find)), step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }
    bool Seen() const { return seen_; }

private:
    void Look() {
        QWidget* window = find_();
        if (!window || !window->isVisible()) return;
        timer_.stop();
        seen_ = true;
        step_(window);
    }

    Finder find_;
    std::function<void(QWidget*)> step_;
    QTimer timer_;
    bool seen_ = false;
};

}  // namespace TestSupport
