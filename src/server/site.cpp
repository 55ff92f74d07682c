/*
 * Fills a map from request path to page at construction, and answers lookups from it alone. Each
 * file goes through Load, which logs and skips one it cannot read, so the rest are still served.
 * The map never changes afterwards, so pointers from Find stay valid while the Site lives.
 */
#include "server/site.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/runtime/log.h"
#include "protocol/pages.h"

namespace server {
namespace {

struct PageFile {
    const char* path;
    const char* file;
};

constexpr PageFile kPageFiles[] = {
    {"/rules", "rules-en.html"},
    {"/privacy", "privacy-en.html"},
    {"/pages/rules-en.html", "rules-en.html"},
    {"/pages/rules-ar.html", "rules-ar.html"},
    {"/pages/privacy-en.html", "privacy-en.html"},
    {"/pages/privacy-ar.html", "privacy-ar.html"},
};

}  // namespace

Site::Site(const std::string& shareDirectory) {
    pages.emplace(protocol::kHealthPath, Page{"text/plain", "ok\n"});
    if (shareDirectory.empty()) return;

    for (const PageFile& page : kPageFiles) {
        Load(page.path, shareDirectory + "/pages/" + page.file, "text/html; charset=utf-8");
    }
    for (int number = 0; number < protocol::kAvatarCount; ++number) {
        const std::string file = shareDirectory + "/avatars/" + std::to_string(number) + ".png";
        Load(protocol::AvatarPath(number), file, "image/png");
    }
}

const Page* Site::Find(std::string_view target) const {
    // Without a '?', find gives npos and substr keeps the whole target.
    const auto found = pages.find(target.substr(0, target.find('?')));
    return found == pages.end() ? nullptr : &found->second;
}

void Site::Load(std::string path, const std::string& file, std::string_view contentType) {
    const std::ifstream stream(file, std::ios::binary);
    std::ostringstream body;
    // Inserting an empty file's buffer sets failbit, so an empty file counts as unreadable too.
    if (!stream || !(body << stream.rdbuf())) {
        engine::LogWarning("Cannot read {}, so {} is not served", file, path);
        return;
    }
    // The page keeps only a view of the content type, so callers pass literals.
    pages.emplace(std::move(path), Page{contentType, body.str()});
}

}  // namespace server
