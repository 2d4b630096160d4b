#include "desktop/outside_close.h"

namespace elastica {

// No other program can destroy a window of this one on Windows; closing it
// from outside sends WM_CLOSE, which the toolkit makes a close already.
class OutsideClose::Watcher {};

OutsideClose::OutsideClose(QWidget& /*window*/) {}
OutsideClose::~OutsideClose() = default;

}  // namespace elastica
