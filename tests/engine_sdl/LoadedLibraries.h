#pragma once

#include <dlfcn.h>
#include <link.h>

#include <functional>
#include <string>
#include <vector>

namespace pipfold::test {

// Calls `visit` with the file name of every library the process has loaded.
inline void ForEachLoadedLibrary(const std::function<void(const std::string&)>& visit) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                (*static_cast<const std::function<void(const std::string&)>*>(out))(
                    info->dlpi_name);
            return 0;
        },
        const_cast<std::function<void(const std::string&)>*>(&visit));
}

// SDL unloads the GL driver libraries it opened for the window when the window
// closes; the leak checker then finds what they still held unreachable and
// cannot even name the library. Every library stays loaded to the end of the
// process instead, as in the game, where the window lives until exit.
inline void KeepLoadedLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // A library opened with RTLD_NOLOAD | RTLD_NODELETE is only marked never to unload.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace pipfold::test
