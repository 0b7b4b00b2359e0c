// Settings problems reach the user once each: a line on stderr and a line
// of the debug text, however often the same save fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/demo_app.h"
#include "app/settings_problems.h"
#include "platform/settings_file.h"
#include "programs/shadowfog/identity.h"
#include "tests/temp_folder.h"

namespace {

TEST(SettingsProblems, EachIsToldOnceOnStderrAndInTheDebugText) {
    setProgramIdentity(shadowfogIdentity());
    TempFolder dir;
    std::ofstream(dir.file("config")) << "a file where the settings folder would go";
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    DemoApp app;
    tellSettingsProblemsOf(app);
    ::testing::internal::CaptureStderr();
    app.SaveKeyBindings();
    app.SaveKeyBindings();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string problem = "cannot save settings to " + dir.file("config") +
                                "/Ravlo/settings: Not a directory; changes are lost";
    EXPECT_EQ(err, "shadowfog: " + problem + "\n");
    EXPECT_EQ(std::string(app.debugText.str), problem + "\n");
    stopTellingSettingsProblems(app);
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
