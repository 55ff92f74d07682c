#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hands links to the programs that the user has chosen for them.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Refuses, and answers false, unless the link is an http, https, mailto or market address
    // without blanks or control characters.
    bool Open(const std::string& url);

private:
    virtual void Launch(const std::string& url) = 0;
};

// Starts the desktop's opener with the link as its only argument. No shell sees the link.
class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program(std::move(program)) {}

private:
    void Launch(const std::string& url) override;

    std::string program;
    std::vector<int> runningOpeners;
};

// Opens nothing and remembers what it was asked to open.
class RecordingLinkOpener final : public LinkOpener {
public:
    const std::vector<std::string>& Opened() const { return opened; }

private:
    void Launch(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};

// Percent-encodes every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

}  // namespace platform
