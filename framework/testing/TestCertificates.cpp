/*
 * Makes a short-lived certificate authority and a server certificate signed by it, and writes them
 * with the server's key as PEM files. Write drives the steps: each key is generated, Sign builds
 * and signs each certificate, and the files go out last. Any step that goes through Check throws
 * on failure, and the owning pointers free the OpenSSL objects. TrustedAuthority separately points
 * OpenSSL at an authority file through the environment for as long as it lives.
 */
#include "framework/testing/TestCertificates.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace Corvane::testing {
namespace {

namespace fs = std::filesystem;

// One deleter serves every handle type by overload. A unique_ptr does not call it for null, so
// fclose never receives a null file.
struct Free {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  void operator()(X509* certificate) const { X509_free(certificate); }
  void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The context gives the extension code both certificates, from which "hash" and "keyid" are
  // worked out.
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, Free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  // X509_add_ext stores a copy, so the local extension is still freed here.
  Check(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

// A certificate for `subjectKey` named `commonName`, signed by `issuerKey` (itself when issuer is null).
Certificate Sign(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                 long serial) {
  Certificate certificate(X509_new());
  Check(certificate != nullptr, "certificate");
  // The field counts from zero, so 2 means version 3, the version that allows extensions.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
  // Starting an hour in the past tolerates small clock differences; the certificate expires a day
  // from now.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
  // The key must be set before the extensions, because the subject key identifier is a hash of it.
  X509_set_pubkey(certificate.get(), subjectKey);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                             -1, 0);
  // A self-signed certificate is its own signer, so its subject name has to be filled in before it
  // is copied as the issuer name.
  X509* signer = issuer != nullptr ? issuer : certificate.get();
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
  if (issuer == nullptr) {
    AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Copies the issuer's subject key identifier, which is why the authority is given one above.
    AddExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid");
  }
  // Signing comes last because the signature covers all the fields and extensions set before it.
  // The call returns the signature's size, or 0 on failure.
  Check(X509_sign(certificate.get(), issuerKey, EVP_sha256()) > 0, "signature");
  return certificate;
}

std::unique_ptr<std::FILE, Free> Open(const fs::path& file) {
  std::unique_ptr<std::FILE, Free> out(std::fopen(file.c_str(), "wb"));
  Check(out != nullptr, "cannot write a PEM file");
  return out;
}

constexpr const char* kDefaultCaFile = "SSL_CERT_FILE";

}  // namespace

TrustedAuthority::TrustedAuthority(const fs::path& authority) {
  // Copied into a string at once, since setenv may invalidate the pointer. An unset variable
  // leaves previous_ empty, which differs from one set to an empty text.
  if (const char* value = std::getenv(kDefaultCaFile)) previous_ = value;
  setenv(kDefaultCaFile, authority.c_str(), 1);
}

TrustedAuthority::~TrustedAuthority() {
  // Several of these must be destroyed in reverse order of creation, or an outdated value is put
  // back.
  if (previous_) {
    setenv(kDefaultCaFile, previous_->c_str(), 1);
  } else {
    unsetenv(kDefaultCaFile);
  }
}

TestCertificates TestCertificates::Write(const fs::path& folder) {
  fs::create_directories(folder);
  const TestCertificates files{folder / "test-ca.pem", folder / "server.pem", folder / "server-key.pem"};
  // The authority's key is never written out, so nothing more can be signed by this authority
  // after the function returns.
  const Key authorityKey = NewKey();
  const Certificate authority = Sign(authorityKey.get(), "Corvane test CA", nullptr, authorityKey.get(), 1);
  const Key serverKey = NewKey();
  const Certificate server = Sign(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(), 2);
  // The temporary file handle closes at the end of the statement, so each file is flushed before
  // the next is opened.
  Check(PEM_write_X509(Open(files.authority).get(), authority.get()) == 1, "CA file");
  Check(PEM_write_X509(Open(files.certificate).get(), server.get()) == 1, "certificate file");
  // No cipher or passphrase is given, so the key is stored unencrypted and a server can load it
  // without a prompt.
  const int keyWritten =
      PEM_write_PrivateKey(Open(files.key).get(), serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  Check(keyWritten == 1, "key file");
  return files;
}

}  // namespace Corvane::testing
