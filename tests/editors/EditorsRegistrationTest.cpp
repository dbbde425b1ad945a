/*
 * Checks that registering the editors with a fresh dispatcher leaves it reporting nothing
 * available under an empty name.
 */
#include <gtest/gtest.h>

#include "EditorsRegistration.h"
#include "WindowDispatcher.h"

namespace qx3 {
namespace {

TEST(EditorsRegistrationTest, RegistersWithoutOpeningAnything) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    EXPECT_FALSE(dispatcher.IsAvailable(QString()));
}

} // namespace
} // namespace qx3
