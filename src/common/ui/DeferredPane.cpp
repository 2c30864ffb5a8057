#include "common/ui/DeferredPane.h"

#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

DeferredPane::Shape DeferredPane::Shape::Of(QWidget& widget) {
    widget.ensurePolished();
    return {widget.sizeHint(), widget.minimumSizeHint(), widget.sizePolicy()};
}

DeferredPane::DeferredPane(Factory factory, const Shape& shape, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)), shape_(shape) {
    setSizePolicy(shape_.policy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget* DeferredPane::Content() const {
    if (built_) return content_;
    built_ = true;
    auto* self = const_cast<DeferredPane*>(this);
    content_ = factory_ ? factory_(self) : nullptr;
    if (content_) {
        layout()->addWidget(content_);
        content_->setGeometry(rect());
        if (!updatesEnabled()) {
            // Built while the splitter holds the pane's updates back (as it
            // lays the pane out): the widget takes them up once they are on
            // again, before the next paint (which comes at a lower priority).
            QMetaObject::invokeMethod(
                content_,
                [content = QPointer<QWidget>(content_)] {
                    if (content) content->setUpdatesEnabled(true);
                },
                Qt::QueuedConnection);
        }
        // Shown with the pane; on a pane already shown it shows at once.
        if (!isHidden()) content_->show();
    }
    return content_;
}

void DeferredPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!event->size().isEmpty()) Content();
}
