/*
 * Starts a sandbox with a small web folder and checks over HTTP what it serves from there. The
 * fixture writes the folder before the server starts, and its Get helper returns bodies exactly as
 * sent, so the tests can compare compressed bytes and headers. They cover content types and paths
 * that lead outside the folder, the choice between plain and gzip, revalidation by ETag, and API
 * paths that must not fall through to the files.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SandboxFixture.h"

namespace pipfold::sandbox::test {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces an existing file. The stream closes within the
// statement, so the next request sees the whole text.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The browser game's folder served beside the servers: a page, the game, its
// compressed copy, a sub-folder, and a file outside reached by a link.
class StaticFilesTest : public SandboxFixture {
  protected:
    void Configure(SandboxServer::Options& options) override {
        Write(dir_.File("web/index.html"), "<!doctype html><title>game</title>");
        // The length 8 is needed because the data begins with a zero byte.
        Write(dir_.File("web/pipfold.wasm"), std::string("\0asm\1\0\0\0", 8));
        // Not real gzip data, so a test can tell this stored copy from something the server
        // compressed itself.
        Write(dir_.File("web/pipfold.wasm.gz"), "gzipped bytes");
        Write(dir_.File("web/sub/inner.js"), "1;");
        Write(dir_.File("secret.txt"), "outside the web folder");
        // The link's own path lies inside the web folder and only its target is outside, so
        // checking the requested path alone would not catch it.
        fs::create_symlink(dir_.File("secret.txt"), dir_.File("web/leak.txt"));
        options.webRoot = dir_.File("web");
    }

    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
        httplib::Client client = BareClient();
        // Otherwise the client would unpack a gzip body, and would fail on the made-up one.
        client.set_decompress(false);
        return client.Get(path, headers);
    }
};

TEST_F(StaticFilesTest, FilesInTheFolderGoWithTheirTypesAndNothingElseIsServed) {
    struct Case {
        const char* path;
        int status;
        const char* type;  // checked for a 200
    };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/index.html", 200, "text/html; charset=utf-8"},
        {"/pipfold.wasm", 200, "application/wasm"},
        {"/sub/inner.js", 200, "text/javascript; charset=utf-8"},
        // No listing of a folder, no way out of it, no compressed copy by its own name.
        {"/sub", 404, ""},
        {"/sub/", 404, ""},
        {"/../secret.txt", 404, ""},
        {"/sub/../../secret.txt", 404, ""},
        {"/%2e%2e/secret.txt", 404, ""},
        {"/leak.txt", 404, ""},
        {"/pipfold.wasm.gz", 404, ""},
        {"/missing.js", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Get(c.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(c.status, r->status);
        if (c.status == 200) {
            EXPECT_EQ(c.type, r->get_header_value("Content-Type"));
        }
        // Checked for every case, so the outside file may not leak through an error page either.
        EXPECT_EQ(std::string::npos, r->body.find("outside the web folder"));
    }
}

TEST_F(StaticFilesTest, TheCompressedCopyGoesOnlyToABrowserThatTakesGzip) {
    auto plain = Get("/pipfold.wasm");
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string("\0asm\1\0\0\0", 8), plain->body);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));

    auto packed = Get("/pipfold.wasm", {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(packed);
    EXPECT_EQ(200, packed->status);
    EXPECT_EQ("gzip", packed->get_header_value("Content-Encoding"));
    EXPECT_EQ("gzipped bytes", packed->body);
    EXPECT_EQ("application/wasm", packed->get_header_value("Content-Type"));
    // Tells caches to keep the plain and the packed answer apart.
    EXPECT_EQ("Accept-Encoding", packed->get_header_value("Vary"));

    // A text without a compressed copy is compressed as it goes out.
    auto page = Get("/", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(page);
    EXPECT_EQ("gzip", page->get_header_value("Content-Encoding"));
    // A client that does decompress, to show that the packed page unpacks to the original text.
    httplib::Client browser = BareClient();
    auto read = browser.Get("/", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(read);
    EXPECT_EQ("<!doctype html><title>game</title>", read->body);
}

TEST_F(StaticFilesTest, AVisitRevalidatesAndANewVersionReplacesTheOld) {
    auto first = Get("/index.html");
    ASSERT_TRUE(first);
    EXPECT_EQ("no-cache", first->get_header_value("Cache-Control"));
    const std::string etag = first->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());

    // Sending back the same tag gives a 304 without a body.
    auto again = Get("/index.html", {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(304, again->status);
    EXPECT_TRUE(again->body.empty());

    Write(dir_.File("web/index.html"), "<!doctype html><title>game, version two</title>");
    // The old tag no longer matches the rewritten file, so the full page comes with a new tag.
    auto changed = Get("/index.html", {{"If-None-Match", etag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(200, changed->status);
    EXPECT_NE(etag, changed->get_header_value("ETag"));
    EXPECT_NE(std::string::npos, changed->body.find("version two"));
}

TEST_F(StaticFilesTest, TheServersKeepTheirOwnPaths) {
    auto api = Get("/api/v1/no-such-call");
    ASSERT_TRUE(api);
    // An unknown call under the API's prefix must get the API's JSON answer, not a plain-text one.
    EXPECT_NE("not found\n", api->body);
    EXPECT_NE(std::string::npos, api->get_header_value("Content-Type").find("json"));
}

}  // namespace
}  // namespace pipfold::sandbox::test
