/*
 * Prepares Qt, the asset root and a fixed random seed, then runs the registered tests under one
 * QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "engine/Random.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    // Screens are tested without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Qt picks its platform plugin here, so the variable must already be set.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    cw::engine::Random::Seed(12345);
    return RUN_ALL_TESTS();
}
