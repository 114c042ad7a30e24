#pragma once

#include <QLabel>

namespace cw::screens {

// Makes a one-line label draw "…" at the end of a text that does not fit, and show the whole
// text as its tooltip then. The label's text stays whole; only its drawing is shortened.
void ElideWhenCut(QLabel* label);

}  // namespace cw::screens
