#pragma once

#include <string>

namespace httplib {
class Server;
}  // namespace httplib

namespace pipfold::sandbox {

// The browser game's files served from one folder beside the payment center and
// the game server, so the page and both servers share one origin. Only regular
// files inside the folder (symbolic links that lead out of it included) are
// served, never a listing; "/" is index.html. Each file goes with its type
// (application/wasm for the game), an ETag to revalidate against ("no-cache":
// a new version replaces the old at the next visit) and, when the browser takes
// gzip and the build left a FILE.gz beside it, compressed.
class StaticFiles {
  public:
    // Adds the GET (and so HEAD) route for every path the server has no other route for.
    static void Register(httplib::Server& server, const std::string& root);
    // The type a file is served with, from its name.
    [[nodiscard]] static std::string TypeOf(const std::string& path);
};

}  // namespace pipfold::sandbox
