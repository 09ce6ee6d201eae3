#pragma once

#include <QObject>

#include <functional>

// Keeps a widget in step with the amplifier model: apply runs on every change
// of the model, and at once when a model is already known. A widget built
// after the change was announced (a window or page built when first needed)
// thus shows the model like one that was there before it.
namespace ModelFollow {

void follow(QObject* receiver, std::function<void()> apply);

} // namespace ModelFollow
