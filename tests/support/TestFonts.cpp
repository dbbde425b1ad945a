// The text measure's tests see the fonts the setup script installs and no others, whatever else
// the machine has: what they expect of the measure then holds on every machine set up so.
#include <cstdlib>

namespace {

const bool kFontsChosen = [] {
    setenv("FONTCONFIG_FILE", QX3_TEST_FONTS_CONF, 1);
    return true;
}();

} // namespace
