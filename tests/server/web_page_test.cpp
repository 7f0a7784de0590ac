// The workbench page at /: served from the binary without sign-in, locked to
// its own files by its Content-Security-Policy, and nothing else answered as it.
#include <gtest/gtest.h>

#include <string>

#include "server/web_assets.h"
#include "tests/server/server_fixture.h"

namespace qomar::server {
namespace {

using WebPageTest = ServerTest;

TEST_F(WebPageTest, EveryFileOfThePageIsServedAsBuiltIn) {
  // The asset list is empty when the build had no page. This test is then skipped, and the next
  // one checks the 404 instead.
  if (web_assets().empty()) GTEST_SKIP() << "built without the workbench page (no server/web/node_modules)";
  for (const WebAsset& asset : web_assets()) {
    SCOPED_TRACE(std::string(asset.path));
    // Each asset must come back byte for byte with its declared Content-Type, a policy allowing
    // only its own scripts, and framing denied.
    const httplib::Result result = client().Get(std::string(asset.path));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), asset.content_type);
    EXPECT_EQ(result->body, asset.body);
    const std::string policy = result->get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("script-src 'self'"), std::string::npos) << policy;
    EXPECT_EQ(result->get_header_value("X-Frame-Options"), "DENY");
    // Nothing is fetched from elsewhere when the page runs.
    EXPECT_EQ(result->body.find("https://"), std::string::npos);
    EXPECT_EQ(result->body.find("http://"), std::string::npos);
  }
  // The page at / must load its script and its stylesheet by these paths.
  const std::string page = client().Get("/")->body;
  for (const char* file : {"/app.js", "/app.css"}) {
    EXPECT_NE(page.find(file), std::string::npos) << "the page does not load " << file;
  }
}

TEST_F(WebPageTest, WithoutThePageSlashSaysHowToBuildIt) {
  if (!web_assets().empty()) GTEST_SKIP() << "built with the workbench page";
  const httplib::Result result = client().Get("/");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  // Without the page, / answers 404 with a message that mentions scripts/deps.
  EXPECT_NE(result->body.find("scripts/deps"), std::string::npos) << result->body;
}

TEST_F(WebPageTest, OtherPathsAreNotThePage) {
  // A file name the page does not use, a source map, a path with .. segments and the bare API
  // prefix all get a JSON 404 instead of page content.
  for (const char* path : {"/index.html", "/app.js.map", "/../etc/passwd", "/api"}) {
    SCOPED_TRACE(path);
    const httplib::Result result = client().Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
  }
}

}  // namespace
}  // namespace qomar::server
