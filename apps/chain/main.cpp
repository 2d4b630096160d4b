#include "apps/chain/chain_window.h"
#include "desktop/window_main.h"

namespace {

constexpr elastica::WindowProgram kProgram{
    .help = {"chain",
             "A chain of four masses hangs by springs from an anchor inside a box.\n"
             "\n"
             "Grab a mass with any mouse button, drag it and let go to fling it, or move\n"
             "the window across the screen: the chain swings against the movement.\n"
             "Ctrl+R starts again as at start-up: the chain at rest.\n"
             "Under a Wayland session it runs through XWayland, since a Wayland window\n"
             "cannot read its own position.\n"},
    .desktopFileName = "org.elastica.chain",
    .position = elastica::WindowPosition::Needed,
    .scene = elastica::Scene::Chain,
};

}  // namespace

int main(int argc, char** argv) {
  return elastica::RunWindowProgram<elastica::ChainWindow>(argc, argv, kProgram);
}
