#pragma once

#include <dlfcn.h>

namespace engine {

// A function of a library that the process has loaded already, or null. A library's own symbols
// are real, where a driver's lookup may answer any name that it does not know with a stub.
template <class Function>
Function Loaded(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return nullptr;
    void* function = dlsym(handle, name);
    dlclose(handle);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): how a library gives a function.
    return reinterpret_cast<Function>(function);
}

}  // namespace engine
