#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What became of a link that was handed over. Another thread may settle it, once.
class LinkOpening {
public:
    enum class Outcome { Pending, Opened, Failed };

    Outcome Get() const { return outcome.load(); }
    void Settle(bool opened) { outcome = opened ? Outcome::Opened : Outcome::Failed; }

private:
    std::atomic<Outcome> outcome = Outcome::Pending;
};

// Hands links to the programs that the user has chosen for them.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Refuses, and answers null, unless the link is an http, https, mailto or market address
    // without blanks or control characters.
    std::shared_ptr<const LinkOpening> Open(const std::string& url);

private:
    virtual void Launch(const std::string& url, std::shared_ptr<LinkOpening> opening) = 0;
};

// Starts the desktop's opener with the link as its only argument. No shell sees the link. The
// link has opened when the opener ends well; it fails when the opener cannot start or ends with an
// error, as it does where no browser is installed. A thread of its own waits for each opener, which
// may run as long as the browser that it started, so that none is left unreaped.
class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program(std::move(program)) {}

private:
    void Launch(const std::string& url, std::shared_ptr<LinkOpening> opening) override;

    std::string program;
};

// Opens nothing and remembers what it was asked to open. Each link opens at once, or fails at once
// while no program is said to open links.
class RecordingLinkOpener final : public LinkOpener {
public:
    const std::vector<std::string>& Opened() const { return opened; }
    void SetCanOpen(bool can) { canOpen = can; }

private:
    void Launch(const std::string& url, std::shared_ptr<LinkOpening> opening) override {
        opened.push_back(url);
        opening->Settle(canOpen);
    }

    std::vector<std::string> opened;
    bool canOpen = true;
};

// Percent-encodes every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

}  // namespace platform
