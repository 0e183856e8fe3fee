#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace app {

// Opens links with the desktop's opener ("xdg-open"), the link its one
// argument and no shell in between. A store link opens the store's web page
// instead, which a desktop can show. Each opener is reaped once it is done,
// never waited for, so the frame goes on; one that cannot start or reports
// failure is told to the player through the message popup.
class LinkOpener : public engine::System {
public:
    static constexpr const char* kProgram = "xdg-open";

    void Open(const std::string& url);
    // Through the current engine's opener: what the shell hands the engine.
    static void OpenInCurrentEngine(const std::string& url);
    // market://details?id=X as the store's page for X; other links unchanged.
    static std::string ForDesktop(const std::string& url);

    void FrameStep(float) override { Reap(); }
    size_t running() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    void Reap();
    std::vector<Child> children_;
};

}  // namespace app
