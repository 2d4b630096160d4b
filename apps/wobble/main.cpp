#include "apps/wobble/box_window.h"
#include "desktop/window_main.h"

namespace {

constexpr elastica::WindowProgram kProgram{
    .help = {"wobble",
             "A braced square of four masses and six springs falls under gravity, bounces\n"
             "off the floor and the slanted wall, and settles wedged in its corner.\n"
             "\n"
             "Grab a mass with any mouse button, drag it and let go to fling it.\n"
             "\"Options\" opens a panel of the world's parameters: the weight of the\n"
             "masses, the walls' friction and bounce, the springs' damping and stiffness,\n"
             "and the gravity; numbers may have an exponent (1e-3). \"Set\" applies them\n"
             "and puts the square back at its start.\n"
             "Ctrl+R starts again as at start-up: the start's parameters, the square at\n"
             "rest.\n",
             true},
    .desktopFileName = "org.elastica.wobble",
    .position = elastica::WindowPosition::NotNeeded,
    .scene = elastica::Scene::Box,
};

}  // namespace

int main(int argc, char** argv) {
  return elastica::RunWindowProgram<elastica::BoxWindow>(argc, argv, kProgram);
}
