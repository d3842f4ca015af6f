#pragma once

#include <string>

namespace engine {

/// Opens web and mail links in the desktop's handler (xdg-open). The link goes to the handler
/// as one argument of a new process, never through a shell, and only http, https and mailto
/// links are opened.
class UrlOpener {
public:
    /// True for "http://...", "https://..." and "mailto:..." links (the scheme in any case)
    /// with something after the scheme.
    static bool IsAllowed(const std::string& url);
    /// Starts `program` (found on PATH unless it holds a '/') with `url` as its one argument,
    /// without waiting for it. False when the link is not allowed or the program cannot be
    /// started (a message is logged).
    static bool Open(const std::string& url, const std::string& program = "xdg-open");
};

}  // namespace engine
