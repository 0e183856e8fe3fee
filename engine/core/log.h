#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

// The one log of the process. Lines go to every sink and observer; with no
// sink they are printed to standard output as "info: TEXT", "warning: TEXT",
// "error: TEXT". An observer watches without taking the printing over.
// Every line arrives with its bytes that are not printable UTF-8 written as
// "\xNN", so no text it quotes can break it into two.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

using Sink = std::function<void(const LogEntry&)>;
int AddSink(Sink sink);
int AddObserver(Sink observer);
// Detaches a sink or an observer.
void RemoveSink(int id);
// Printing to standard output when no sink is attached.
void SetEcho(bool echo);
std::string_view LevelName(LogLevel level);
// Text read from a file, quoted so it reads back unambiguously: bytes that
// are not printable UTF-8 (control characters, broken sequences) become
// "\xNN" as in every line, and a backslash becomes "\\" as well.
std::string Printable(std::string_view text);

// For faults met every frame: each error is written the first time its key
// (by default its text) comes up, and never again.
class ErrorOnce {
public:
    void Report(std::string_view text) { Report(text, text); }
    void Report(std::string_view key, std::string_view text);

private:
    std::set<std::string, std::less<>> reported_;
};
}  // namespace Log

// Records every line written while it lives, for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_;
};

}  // namespace engine
