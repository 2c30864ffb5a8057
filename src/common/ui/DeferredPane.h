#pragma once

#include <QSize>
#include <QSizePolicy>
#include <QWidget>
#include <functional>

// A pane whose widget is built the first time the pane has a size, or is
// asked for before that: a window that is never shown, or whose pane stays
// closed, never pays for it. Until then the pane shows its layout the size
// hints and policy of a widget of the kind it will hold, so that a splitter
// divides the window exactly as it would with the widget in place.
class DeferredPane final : public QWidget {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // What a layout reads of a widget.
    struct Shape {
        QSize hint;
        QSize minimumHint;
        QSizePolicy policy;
        static Shape Of(QWidget& widget);
    };

    DeferredPane(Factory factory, const Shape& shape, QWidget* parent = nullptr);

    // The widget, built now when it was not yet; null when the factory made none.
    QWidget* Content() const;
    // The widget when it was built, else null.
    QWidget* BuiltContent() const { return content_; }

    QSize sizeHint() const override { return shape_.hint; }
    QSize minimumSizeHint() const override { return shape_.minimumHint; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Factory factory_;
    Shape shape_;
    mutable QWidget* content_ = nullptr;
    mutable bool built_ = false;
};
