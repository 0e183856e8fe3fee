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
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace {
// The C1 controls, and the format characters that show nothing yet move or
// hide text: zero-width marks, line separators, direction overrides, BOM.
bool Invisible(char32_t point) {
    return point <= 0x9F || (point >= 0x200B && point <= 0x200F) || (point >= 0x2028 && point <= 0x202E) ||
           (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF || (point >= 0xFFF9 && point <= 0xFFFB);
}

// Length of the well-formed UTF-8 sequence at the start of text whose code
// point is printable, or 0.
std::size_t PrintableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < length) return 0;
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        point = point << 6 | (byte(i) & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed = point >= smallest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    return wellFormed && !Invisible(point) ? length : 0;
}

// Bytes that are not printable UTF-8 become "\xNN"; with quoteBackslash a
// backslash becomes "\\" too, so the text can be read back unambiguously.
std::string Escape(std::string_view text, bool quoteBackslash) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (quoteBackslash && text.front() == '\\') {
            out += "\\\\";
        } else if (std::size_t length = PrintableSequence(text)) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        } else {
            const auto b = static_cast<unsigned char>(text.front());
            out += "\\x";
            out += hexDigits[b >> 4];
            out += hexDigits[b & 0x0F];
        }
        text.remove_prefix(1);
    }
    return out;
}
}  // namespace

std::string Log::Printable(std::string_view text) { return Escape(text, true); }

void Log::Write(LogLevel level, std::string_view text) {
    // Whatever a line quotes, a newline in it cannot start a line of its own.
    LogEntry entry{level, Escape(text, false)};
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
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkSlot& s) { return s.id == id; }),
                sinks.end());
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

void Log::ErrorOnce::Report(std::string_view key, std::string_view text) {
    if (reported_.insert(std::string(key)).second) Error(text);
}

}  // namespace engine
