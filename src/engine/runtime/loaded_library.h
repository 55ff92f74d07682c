#pragma once

#include <dlfcn.h>

#include <optional>

namespace engine {

// A shared library opened while the program runs, for one that its start should not wait for. It
// stays loaded until the process ends, since what a library links may not expect to be unloaded.
class LoadedLibrary {
public:
    // Nothing when the library cannot be opened.
    static std::optional<LoadedLibrary> Open(const char* name) {
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return std::nullopt;
        return LoadedLibrary(handle);
    }

    // Points `function` at the library's function of that name; false when it has none.
    template <class Function>
    bool Find(const char* name, Function& function) const {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): how a library gives a
        // function.
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }

private:
    explicit LoadedLibrary(void* handle) : handle(handle) {}

    void* handle;
};

}  // namespace engine
