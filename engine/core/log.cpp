#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct SinkSlot {
    int id;
    Log::Sink sink;
    bool prints;  // stands in for standard output
};
std::vector<SinkSlot>& Sinks() {
    static std::vector<SinkSlot> sinks;
    return sinks;
}
int nextSink = 1;
bool echo = true;
}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto sinks = Sinks();  // a sink may detach itself while it runs
    bool printed = false;
    for (auto& slot : sinks) {
        slot.sink(entry);
        printed |= slot.prints;
    }
    if (!printed && echo) {
        std::printf("%.*s: %s\n", int(LevelName(level).size()), LevelName(level).data(), entry.text.c_str());
        std::fflush(stdout);
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetEcho(bool on) { echo = on; }

int Log::AddSink(Sink sink) {
    Sinks().push_back({nextSink, std::move(sink), true});
    return nextSink++;
}

int Log::AddObserver(Sink observer) {
    Sinks().push_back({nextSink, std::move(observer), false});
    return nextSink++;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkSlot& s) { return s.id == id; }), sinks.end());
}

LogCapture::LogCapture() : sink_(Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}

int LogCapture::Count(LogLevel level) const {
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
