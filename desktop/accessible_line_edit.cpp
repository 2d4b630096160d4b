#include "desktop/accessible_line_edit.h"

#include <QFontMetrics>
#include <algorithm>

namespace elastica {

namespace {

bool Blank(QChar c) { return c.isSpace(); }

}  // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return edit()->text();
  return QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value || edit()->isReadOnly()) return;
  edit()->setText(text);
}

QAccessible::State AccessibleLineEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !edit()->isReadOnly();
  state.readOnly = edit()->isReadOnly();
  state.selectableText = true;
  return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
  *startOffset = edit()->selectionStart();
  *endOffset = edit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) edit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return edit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
  const QString all = edit()->text();
  if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
  return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const { return int(edit()->text().size()); }

void AccessibleLineEdit::Unit(int offset, QAccessible::TextBoundaryType boundaryType, int* start,
                              int* end) const {
  const QString all = edit()->text();
  const int n = int(all.size());
  offset = std::clamp(offset, 0, n);
  switch (boundaryType) {
    case QAccessible::CharBoundary:
      *start = offset;
      *end = std::min(offset + 1, n);
      return;
    case QAccessible::WordBoundary: {
      // The word the offset is in, or at the end of the text the last one;
      // a run of blanks counts as a word, as between two words.
      int at = offset == n && n > 0 ? n - 1 : offset;
      if (n == 0) {
        *start = *end = 0;
        return;
      }
      const bool blank = Blank(all[at]);
      int s = at, e = at + 1;
      while (s > 0 && Blank(all[s - 1]) == blank) --s;
      while (e < n && Blank(all[e]) == blank) ++e;
      *start = s;
      *end = e;
      return;
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
      *start = 0;
      *end = n;
      return;
  }
  *start = 0;
  *end = n;
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  if (offset == -2) offset = cursorPosition();  // "at the cursor"
  Unit(offset, boundaryType, startOffset, endOffset);
  return text(*startOffset, *endOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  if (offset == -2) offset = cursorPosition();
  int s = 0, e = 0;
  Unit(offset, boundaryType, &s, &e);
  if (s == 0) {
    *startOffset = *endOffset = 0;
    return {};
  }
  Unit(s - 1, boundaryType, startOffset, endOffset);
  return text(*startOffset, *endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  if (offset == -2) offset = cursorPosition();
  int s = 0, e = 0;
  Unit(offset, boundaryType, &s, &e);
  if (e >= characterCount()) {
    *startOffset = *endOffset = characterCount();
    return {};
  }
  Unit(e, boundaryType, startOffset, endOffset);
  return text(*startOffset, *endOffset);
}

QRect AccessibleLineEdit::characterRect(int offset) const {
  // The box's text from its left: a character's place, as the eye finds it.
  const QFontMetrics metrics = edit()->fontMetrics();
  const QString all = edit()->text();
  const int x = metrics.horizontalAdvance(all.left(offset));
  const int width = offset < all.size() ? metrics.horizontalAdvance(all.at(offset)) : 0;
  const QRect inside = edit()->contentsRect();
  const QPoint origin = edit()->mapToGlobal(inside.topLeft());
  return {origin.x() + x, origin.y(), width, inside.height()};
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
  const QPoint local = edit()->mapFromGlobal(point) - edit()->contentsRect().topLeft();
  const QFontMetrics metrics = edit()->fontMetrics();
  const QString all = edit()->text();
  for (int i = 0; i < all.size(); ++i) {
    if (metrics.horizontalAdvance(all.left(i + 1)) > local.x()) return i;
  }
  return int(all.size());
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int /*endIndex*/) {
  edit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  (void)offset;
  return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, {});
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  if (edit()->isReadOnly()) return;
  QString all = edit()->text();
  startOffset = std::clamp(startOffset, 0, int(all.size()));
  endOffset = std::clamp(endOffset, startOffset, int(all.size()));
  all.replace(startOffset, endOffset - startOffset, text);
  // As typing would: the box's own signal carries it to the program.
  edit()->setText(all);
}

}  // namespace elastica
