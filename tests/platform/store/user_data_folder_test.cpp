// The settings store's default place is the platform's per-user folder, and a write there survives
// the process being killed right after it returns, as a phone kills an app in the background.
#include "platform/store/user_data_folder.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/settings_store.h"
#include "store_test_support.h"

namespace {

using store_test::TempFolder;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(UserDataFolderTest, IsTheAppsFolderUnderThePlatformsPerUserLocation) {
    TempFolder home;
    {
        ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
        const auto folder = engine::userDataFolder("farmsim");
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->lexically_normal(), (home.path() / "farmsim").lexically_normal()) << folder->string();
        EXPECT_TRUE(std::filesystem::is_directory(home.path() / "farmsim")) << "made on first use";
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv user("HOME", home.path().c_str());
        const auto folder = engine::userDataFolder("farmsim");
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->lexically_normal(), (home.path() / ".local" / "share" / "farmsim").lexically_normal());
    }
}

TEST(UserDataFolderTest, AWriteSurvivesAKillRightAfterIt) {
    TempFolder home;
    ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        engine::Log log(false);
        engine::SettingsStore store(log, *engine::userDataFolder("farmsim"));
        store.setInt("coins", 1234);
        const char done = 1;
        if (write(pipeFds[1], &done, 1) != 1) _exit(1);
        pause();  // in the background, waiting to be killed
        _exit(0);
    }
    close(pipeFds[1]);
    char done = 0;
    ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::Log log(false);
    engine::SettingsStore store(log, home.path() / "farmsim");
    EXPECT_EQ(store.getInt("coins"), 1234);
}

}  // namespace
