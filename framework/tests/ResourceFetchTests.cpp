/*
 * Checks which URLs may be fetched and how a download behaves over TLS. The table test covers the
 * address rules alone, without a connection. The fixture then serves a small package over HTTPS
 * from a temporary folder, with a certificate of its own authority, and fetches it once with that
 * authority in the trust store and once with a different one. The last test shows that the address
 * rule also holds inside the fetch itself.
 */
#include "framework/resources/ResourceFetch.h"

#include <string>

#include <gtest/gtest.h>

#include "framework/testing/PackageTree.h"
#include "framework/testing/ResourceServer.h"
#include "framework/testing/TestCertificates.h"
#include "framework/util/Util.h"
#include "framework/util/WebAddress.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using testing::PackageTree;
using testing::ResourceServer;
using testing::TestCertificates;

TEST(WebAddress, HttpsAnywherePlainHttpToLoopbackOnly) {
  struct Case {
    const char* url;
    const char* refusal;  // nullptr: accepted
  };
  // The refused hosts include names that only begin like a loopback host, the hexadecimal spelling
  // of the loopback address, and a loopback address placed before an @, where it is user
  // information and not the host. A URL without a host is refused even with https.
  const Case cases[] = {
      {"https://res.example/android/", nullptr},
      {"https://[2001:db8::1]:8443/a/", nullptr},
      {"http://127.0.0.1:10000/android/", nullptr},
      {"http://127.8.9.1/", nullptr},
      {"http://localhost:1/", nullptr},
      {"http://[::1]:8/", nullptr},
      {"http://192.0.2.1/android/", "plain http is accepted for loopback hosts only"},
      {"http://127.0.0.1.evil.example/", "loopback hosts only"},
      {"http://localhost.evil.example/", "loopback hosts only"},
      {"http://0x7f000001/", "loopback hosts only"},
      {"http://127.0.0.1@evil.example/", "not an http:// or https:// URL"},
      {"ftp://127.0.0.1/", "not an http:// or https:// URL"},
      {"https:///files.txt", "not an http:// or https:// URL"},
  };
  for (const Case& c : cases) {
    // Empty text means accepted. Refusals are matched by a part of their text, so the short
    // entries fit the longer message too.
    const std::string refusal = WebAddress::TransportRefusal(c.url);
    if (c.refusal == nullptr) {
      EXPECT_EQ(refusal, "") << c.url;
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.url << ": " << refusal;
    }
  }
  // The brackets of an IPv6 address are dropped in host but kept in origin, and path keeps the
  // query.
  const auto address = WebAddress::Parse("https://[::1]:8443/a/b?c").value();
  EXPECT_EQ(address.host, "::1");
  EXPECT_EQ(address.origin, "https://[::1]:8443");
  EXPECT_EQ(address.path, "/a/b?c");
}

// A loopback HTTPS resource server with a certificate of a test authority made for this test.
class ResourceFetchTls : public ::testing::Test {
 protected:
  void SetUp() override { PackageTree::Write(root / "server", "lua", {{"lua.assetbundle", body}}); }
  void TearDown() override {
    // The server goes first, because it serves from the folder removed next. It was also given a
    // pointer to certificates, which is declared before it and so outlives it.
    server.reset();
    fs::remove_all(root);
  }

  const fs::path root = PackageTree::FreshFolder("resourcefetch-tls");
  const TestCertificates certificates = TestCertificates::Write(root / "pki");
  const std::string body = PackageTree::Bytes(3000, 7);
  std::unique_ptr<ResourceServer> server = std::make_unique<ResourceServer>(root / "server", &certificates);
  const FetchLimits limits{5.0, 5.0, 1 << 20};
};

TEST_F(ResourceFetchTls, FetchesFromAServerTheSystemTrustsAndRefusesAnyOther) {
  ASSERT_EQ(server->BaseUrl().substr(0, 8), "https://");
  const fs::path file = root / "device/lua.assetbundle";
  {
    // Trust lasts for this block only; it must have ended before the other authority is installed
    // below, or the refusal would prove nothing.
    const testing::TrustedAuthority trust(certificates.authority);
    const FetchResult list = ResourceFetch::Text(server->BaseUrl() + "lua/files.txt", limits);
    ASSERT_TRUE(list.Ok()) << list.error;
    EXPECT_EQ(list.body, PackageTree::FileList({{"lua.assetbundle", body}}));
    // Size and MD5 come from the same 3000 bytes that SetUp put on the server, so the copy has to
    // match them.
    const FetchResult copy = ResourceFetch::ToFile(server->BaseUrl() + "lua/lua.assetbundle", file, limits,
                                                   ExpectedFile{body.size(), Util::md5(body)});
    ASSERT_TRUE(copy.Ok()) << copy.error;
    EXPECT_EQ(PackageTree::Read(file), body);
  }
  // Another authority's certificate in the trust store: this server is not trusted, nothing lands.
  const testing::TrustedAuthority other(TestCertificates::Write(root / "other-pki").authority);
  // The good copy is removed first; otherwise the checks below would find it and could not tell
  // whether the refused fetch wrote a file.
  fs::remove(file);
  const FetchResult refused = ResourceFetch::ToFile(server->BaseUrl() + "lua/lua.assetbundle", file, limits);
  EXPECT_NE(refused.error.find("server certificate not trusted"), std::string::npos) << refused.error;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(root / "device/lua.assetbundle.part"));
}

TEST(ResourceFetch, PlainHttpToAnotherHostIsRefusedBeforeAnyConnection) {
  const FetchResult result = ResourceFetch::Text("http://192.0.2.1:9/lua/files.txt", FetchLimits{});
  // Status 0 goes with a request that never got an HTTP response.
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.error.find("plain http is accepted for loopback hosts only"), std::string::npos)
      << result.error;
}

}  // namespace
}  // namespace Corvane
