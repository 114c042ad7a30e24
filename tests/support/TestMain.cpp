#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the shipped assets and start from a known random state; a test that needs
    // another seed sets it itself.
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    cw::engine::Random::Seed(12345);
    return RUN_ALL_TESTS();
}
