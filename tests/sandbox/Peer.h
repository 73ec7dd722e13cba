#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pipfold::sandbox::test {

// Answers from programs we did not write: the openssl command-line tool and Python 3's
// hashlib, zlib and base64. Inputs travel through temporary files, never a shell string.
class Peer {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Runs a command line made only of fixed text and file names; returns its standard
    // output. Throws when it exits with an error.
    static std::string Run(const std::string& command);
    // A temporary file holding data; removed when the process ends.
    static std::string TempFile(const std::string& data);

    static std::string PythonMd5(const std::string& data);
    static std::string PythonSha1(const std::string& data);
    static std::string OpensslMd5(const std::string& data);
    static std::string OpensslSha1(const std::string& data);
    static std::string PythonBase64(const std::string& data);
    static std::string PythonBase64Decode(const std::string& text);
    static std::string PythonZlibCompress(const std::string& data);
    static std::string PythonZlibDecompress(const std::string& data);
    // AES-CBC with PKCS#7 by `openssl enc`, key and IV given as raw bytes.
    static std::string OpensslAesEncrypt(const std::string& key, const std::string& iv,
                                         const std::string& plain);
    static std::string OpensslAesDecrypt(const std::string& key, const std::string& iv,
                                         const std::string& cipher);

    // The two signatures, written afresh in Python: the payment center's MD5 over
    // Base64(key)Base64(value)& pairs plus the secret, and the game server's SHA-1 over
    // key=value&… plus the key (no "file"; "&" as %26 under "picture" keys in a GET).
    static std::string PythonPayCenterSignature(const Pairs& pairs, const std::string& secret);
    static std::string PythonGameServerSignature(const Pairs& pairs, const std::string& key,
                                                 bool isGet);

    static std::string Hex(const std::string& bytes);
};

}  // namespace pipfold::sandbox::test
