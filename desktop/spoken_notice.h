// What a screen reader says of its own accord when the scene changes.
// A description that changes is not enough: the toolkit tells assistive
// technology that it changed but sends no text with the change, and the
// screen reader, speaking what came with the event, says nothing. A
// notification that shows itself is spoken whatever has the focus.
#pragma once

#include <QString>
#include <QWidget>

namespace elastica {

class SpokenNotice final : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  // Shows `text` to assistive technology as a new notification; nothing
  // is painted.
  void Say(const QString& text);
};

}  // namespace elastica
