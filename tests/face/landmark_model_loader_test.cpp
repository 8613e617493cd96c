// The landmark model's loader: whatever the load throws ends as the loader's
// own error, on the thread that waits, never as an escape from the loading
// thread (which would end the program).
#include "face/landmark_model_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

TEST(LandmarkModelLoader, EveryFailureOfTheLoadIsTheModelsProblem) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        ModelProblem problem;
        std::string detail;  // in the message
    };
    const Case cases[] = {
        {"its own error", [] { throw LandmarkModelError(ModelProblem::Missing, "m.dat"); },
         ModelProblem::Missing, "no face landmark model at m.dat"},
        {"out of memory", [] { throw std::bad_alloc(); }, ModelProblem::Unusable,
         "cannot load the face landmark model m.dat: std::bad_alloc"},
        {"a library error", [] { throw std::runtime_error("detector data"); },
         ModelProblem::Unusable, "cannot load the face landmark model m.dat: detector data"},
        {"not an exception", [] { throw 42; }, ModelProblem::Unusable,
         "cannot load the face landmark model m.dat: unknown failure"},
    };
    for (const Case& c : cases) {
        LandmarkModelLoader loader("m.dat", [&](const std::string&) {
            c.fail();
            return std::unique_ptr<LandmarkFinder>();
        });
        EXPECT_EQ(loader.Wait(), nullptr) << c.name;
        EXPECT_TRUE(loader.Ready()) << c.name;
        ASSERT_TRUE(loader.Problem().has_value()) << c.name;
        EXPECT_EQ(loader.Problem()->Problem(), c.problem) << c.name;
        EXPECT_EQ(loader.Problem()->what(), c.detail) << c.name;
    }
}

}  // namespace
