// The menu of what the picture shows over the scene: the names, the trails
// and the arrows, each checked while shown, and how long and in what form
// the trails are drawn. Filled from the session each time it opens; what is
// chosen is the session's call, made by the window.
#pragma once

#include <QMenu>
#include <functional>

#include "session/picture_extras.h"
#include "session/session.h"

namespace elastica {

struct ShowChoices {
  std::function<void(const PictureExtras&)> show;
  std::function<void(const TrailForm&)> trail;
};

// Empties `menu` and fills it for the session as it stands.
void FillShowMenu(QMenu& menu, const Session& session, const ShowChoices& choices);

}  // namespace elastica
