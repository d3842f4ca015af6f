/*
 * Runs the backend with TLS on a certificate made for the test and checks through libcurl who gets
 * an answer. OpenSSL creates the key and certificate in the scratch store's folder, the server
 * loads them through its options, and Fetch connects while trusting a chosen certificate file. A
 * client trusting the server's own certificate is served; one trusting another certificate gives
 * up during the handshake, and plain HTTP gets nothing.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "server/backend_server.h"
#include "server/server_options.h"
#include "server/support/scratch_store.h"

namespace {

using server_testing::ScratchStore;
using server_testing::StoreKind;

// These deleters let std::unique_ptr own the C handles, so they are released even when Require
// throws halfway through.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
// std::unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Turns a failed step into an exception, which ends the test with the step's name instead of going
// on with half a certificate.
void Require(bool done, const char* what) {
    if (!done) {
        throw std::runtime_error(std::string("Making the test certificate failed: ") + what);
    }
}

std::unique_ptr<std::FILE, FileCloser> OpenForWriting(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    Require(file != nullptr, "cannot write a PEM file");
    return file;
}

// A throwaway self-signed certificate for 127.0.0.1 (and localhost), valid for an hour, and
// its P-256 key, written as PEM files.
void MakeSelfSignedCertificate(const std::filesystem::path& certificateFile,
                               const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "no key");
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    Require(certificate != nullptr, "no certificate");
    X509* cert = certificate.get();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    Require(X509_set_version(cert, 2) == 1, "version");
    Require(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial number");
    // Offsets are in seconds from now. Starting a minute back keeps the certificate from being not
    // yet valid when the handshake comes.
    Require(X509_gmtime_adj(X509_getm_notBefore(cert), -60) != nullptr, "start of validity");
    Require(X509_gmtime_adj(X509_getm_notAfter(cert), 3600) != nullptr, "end of validity");
    Require(X509_set_pubkey(cert, key.get()) == 1, "public key");
    // This points into the certificate, which keeps ownership, so the entry added next changes the
    // certificate directly.
    X509_NAME* name = X509_get_subject_name(cert);
    Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                       0) == 1,
            "subject");
    // Issuer and subject are the same name, which lets the certificate act as its own authority
    // when a client is told to trust it.
    Require(X509_set_issuer_name(cert, name) == 1, "issuer");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // The client connects to an IP address, so the alternative name needs an IP entry; a DNS entry
    // would not match it.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        Require(extension != nullptr, "extension");
        // The certificate takes a copy, so the extension is freed here in either case, and before
        // Require can throw.
        const int added = X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
        Require(added == 1, "extension");
    }
    // Signing comes after all the fields are set, since the signature covers them. The call
    // returns the signature's size, hence the test for more than zero.
    Require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");
    Require(PEM_write_X509(OpenForWriting(certificateFile).get(), cert) == 1, "certificate file");
    // No cipher is given, so the key is written unencrypted and can be loaded without a
    // passphrase. The temporary file owner closes the file at the end of this statement, before
    // the server reads it.
    Require(PEM_write_PrivateKey(OpenForWriting(keyFile).get(), key.get(), nullptr, nullptr, 0,
                                 nullptr, nullptr) == 1,
            "key file");
}

struct Fetched {
    CURLcode result = CURLE_OK;
    // Stays 0 when no HTTP response arrived, which the test uses to tell a failed connection from
    // an error answer.
    long status = 0;
    std::string body;
};

// libcurl may deliver a body in several pieces, so they are appended. Returning any other number
// than the bytes received would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// GET `url` with peer and host verification on, trusting `authority` (a PEM file) when given.
Fetched Fetch(const std::string& url, const std::filesystem::path& authority) {
    Fetched fetched;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty path leaves libcurl's own default authorities in place; the plain HTTP request uses
    // this.
    if (!authority.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
    }
    // Ends a connection that gets no answer with an error, so the test cannot hang on it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
    fetched.result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
    curl_easy_cleanup(curl);
    return fetched;
}

TEST(ServerTls, AnswersOverVerifiedTlsAndRefusesPlainHttp) {
    // Declared before the backend, so the folder's owner outlives the server that uses it.
    ScratchStore store(StoreKind::Sqlite);
    const std::filesystem::path certificate = store.Folder() / "server.crt";
    const std::filesystem::path key = store.Folder() / "server.key";
    MakeSelfSignedCertificate(certificate, key);
    std::filesystem::create_directories(store.Folder() / "levels");

    server::ServerOptions options = server::ServerOptions::Parse(
        {"--listen", "127.0.0.1:0", "--tls-cert", certificate.string(), "--tls-key", key.string()});
    options.store = store.Location();
    options.levelsDir = store.Folder() / "levels";
    server::BackendServer backend(options);
    const std::string port = std::to_string(backend.Start());

    const Fetched secure = Fetch("https://127.0.0.1:" + port + "/health", certificate);
    ASSERT_EQ(secure.result, CURLE_OK) << curl_easy_strerror(secure.result);
    EXPECT_EQ(secure.status, 200);
    EXPECT_EQ(nlohmann::json::parse(secure.body, nullptr, false),
              nlohmann::json({{"status", "ok"}, {"store", "sqlite"}}));

    // Verification is really on: trusting another authority, the server is refused.
    const std::filesystem::path other = store.Folder() / "other.crt";
    // This certificate carries the same names as the server's but another key, so the failure
    // below comes from trust and not from a host name mismatch.
    MakeSelfSignedCertificate(other, store.Folder() / "other.key");
    const Fetched untrusted = Fetch("https://127.0.0.1:" + port + "/health", other);
    EXPECT_EQ(untrusted.result, CURLE_PEER_FAILED_VERIFICATION)
        << curl_easy_strerror(untrusted.result);
    // The handshake fails before any HTTP is exchanged, so there is no status.
    EXPECT_EQ(untrusted.status, 0);

    const Fetched plain = Fetch("http://127.0.0.1:" + port + "/health", {});
    // Any curl error will do, since how the connection breaks off is not what is tested.
    EXPECT_NE(plain.result, CURLE_OK) << "plain HTTP got an answer: " << plain.body;  // nothing
    EXPECT_EQ(plain.status, 0);
    EXPECT_TRUE(plain.body.empty());

    // The server still serves TLS after the plain attempt.
    EXPECT_EQ(Fetch("https://127.0.0.1:" + port + "/health", certificate).status, 200);
}

}  // namespace
