#pragma once
// The platform log: plain lines, no levels. Tests may capture it.
#include <functional>
#include <string>
#include <string_view>

namespace ks {

void Log(std::string_view line);

// Replace where log lines go (nullptr restores standard error). Returns the old sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace ks
