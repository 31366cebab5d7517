// HTTPS peers are verified against the system certificate store: a loopback TLS server with a
// self-signed certificate is refused before any request reaches it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "net/Http.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Serves one TLS connection at a time on a thread of its own, with a certificate created in the
// constructor. It counts completed handshakes and received requests separately, so a test can tell
// a refused connection from an answered one.
class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    // Valid from a minute ago until an hour ahead, so the dates give no reason for refusal.
    X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as issuer, and signing with the certificate's own key below, is what makes
    // it self-signed.
    X509_set_issuer_name(cert_, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert_, cert_, nullptr, nullptr, 0);
    // The address matches the one the client connects to, which leaves the missing trust as the
    // reason for refusal.
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1")) {
      X509_add_ext(cert_, san, -1);
      X509_EXTENSION_free(san);
    }
    X509_sign(cert_, key_, EVP_sha256());
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, cert_);
    SSL_CTX_use_PrivateKey(ctx_, key_);

    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one and getsockname reads it back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, because Loop uses the context and the listening socket.
    thread_ = std::thread([this] { Loop(); });
  }
  ~SelfSignedTlsServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    // Shutting down the socket makes the blocked accept fail, which ends Loop. The context may be
    // freed only after this join, since Loop creates its sessions from it.
    thread_.join();
    SSL_CTX_free(ctx_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  int port() const { return port_; }
  int handshakes() const { return handshakes_.load(); }
  int requests() const { return requests_.load(); }

 private:
  void Loop() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, c);
      if (SSL_accept(ssl) == 1) {
        handshakes_++;
        char buf[1024];
        // Counts as a request only when decrypted data arrives, so a client that leaves during or
        // after the handshake adds nothing.
        if (SSL_read(ssl, buf, sizeof buf) > 0) {
          requests_++;
          const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
          SSL_write(ssl, reply, sizeof reply - 1);
        }
        SSL_shutdown(ssl);
      }
      SSL_free(ssl);
      ::close(c);
    }
  }

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  SSL_CTX* ctx_ = nullptr;
  int fd_ = -1;
  int port_ = 0;
  // Written by the server thread and read by the test thread, hence atomic.
  std::atomic<int> handshakes_{0};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

class HttpsTest : public testsupport::EngineTest {};

TEST_F(HttpsTest, UntrustedCertificateIsRefused) {
  SelfSignedTlsServer server;
  Http http;
  EXPECT_EQ(http.Get("https://127.0.0.1:" + std::to_string(server.port()) + "/"), "");
  EXPECT_EQ(http.Status(), HTTPStates::GetResponseError);
  EXPECT_EQ(http.StatusCode(), 0);
  // The message must name the certificate, so that a plain connection failure cannot pass for a
  // refusal.
  EXPECT_NE(http.Message().find("certificate"), std::string::npos) << http.Message();
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
