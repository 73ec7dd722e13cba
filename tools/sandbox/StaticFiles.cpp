/*
 * Answers GET requests from one folder, whose canonical path is fixed when the route is
 * registered. Each request path is resolved to a file inside it, an ETag is made from size and
 * modification time, and the reply is 304, the packed sibling or the plain file. Contents are not
 * cached, so a request that gets past the ETag reads the disk. The pattern matches every path and
 * httplib takes the first route that fits, so other GET routes must be registered earlier.
 */
#include "StaticFiles.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace pipfold::sandbox {
namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadWhole(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file inserts nothing, which sets failbit on ss and not on in, so it still counts as
    // read.
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

// The file a request path names inside `root`, or empty: no "..", no
// backslash or NUL, nothing outside the folder once links are followed, and
// only regular files.
fs::path Resolve(const fs::path& root, const std::string& path) {
    if (path.empty() || path[0] != '/') return {};
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return {};
    // The leading slash goes because root / "/a" would drop root altogether. "//a" stays absolute
    // even so, and is left to the prefix test below.
    std::string rel = path == "/" ? "index.html" : path.substr(1);
    for (const auto& part : fs::path(rel)) {
        if (part == ".." || part == ".") return {};
    }
    std::error_code ec;
    fs::path file = fs::weakly_canonical(root / rel, ec);
    if (ec) return {};
    // Compared part by part, not as text: with root /srv/web, the file /srv/web2/a differs at the
    // second part, though the string begins alike. Both sides must be canonical for this to hold.
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (r != root.end()) return {};
    if (!fs::is_regular_file(file, ec)) return {};
    return file;
}

}  // namespace

std::string StaticFiles::TypeOf(const std::string& path) {
    static const std::map<std::string, std::string> kTypes = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // Only the last extension counts, and its case matters: "A.PNG" goes out as
    // application/octet-stream.
    const std::string ext = fs::path(path).extension().string();
    auto it = kTypes.find(ext);
    return it != kTypes.end() ? it->second : "application/octet-stream";
}

void StaticFiles::Register(httplib::Server& server, const std::string& rootDir) {
    std::error_code ec;
    const fs::path root = fs::canonical(rootDir, ec);
    if (ec) throw std::runtime_error("the web folder " + rootDir + " cannot be read");
    server.Get(R"(/.*)", [root](const httplib::Request& req, httplib::Response& res) {
        const fs::path file = Resolve(root, req.path);
        // A packed file is reachable only as the gzip form of its plain sibling, not by its own
        // name.
        if (file.empty() || EndsWith(file.string(), ".gz")) {
            res.status = 404;
            res.set_content("not found\n", "text/plain; charset=utf-8");
            return;
        }
        std::error_code err;
        const auto size = fs::file_size(file, err);
        const auto stamp = fs::last_write_time(file, err).time_since_epoch().count();
        const std::string etag = "\"" + std::to_string(size) + "-" + std::to_string(stamp) + "\"";
        res.set_header("ETag", etag);
        res.set_header("Cache-Control", "no-cache");
        res.set_header("Vary", "Accept-Encoding");
        res.set_header("X-Content-Type-Options", "nosniff");
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
            return;
        }
        const std::string accepts = req.get_header_value("Accept-Encoding");
        std::string body;
        const fs::path packed = file.string() + ".gz";
        // ReadWhole comes last, so a packed file that cannot be read falls through to the plain
        // one.
        if (accepts.find("gzip") != std::string::npos && fs::is_regular_file(packed, err) &&
            ReadWhole(packed, body)) {
            res.set_header("Content-Encoding", "gzip");
        } else if (!ReadWhole(file, body)) {
            res.status = 500;
            res.set_content("cannot read the file\n", "text/plain; charset=utf-8");
            return;
        }
        res.status = 200;
        // The type is that of the plain name even when the body is packed.
        res.set_content(std::move(body), TypeOf(file.string()));
    });
}

}  // namespace pipfold::sandbox
