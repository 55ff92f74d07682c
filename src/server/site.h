#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace server {

struct Page {
    std::string_view contentType;
    std::string body;
};

// The few things served over plain HTTP. They are read once, so a request never names a file.
class Site {
public:
    explicit Site(const std::string& shareDirectory);

    // Null when there is no such page. A query is ignored.
    const Page* Find(std::string_view target) const;

private:
    void Load(std::string path, const std::string& file, std::string_view contentType);

    std::map<std::string, Page, std::less<>> pages;
};

}  // namespace server
