/*
 * Computes hashes, base64, zlib, AES and both request signatures by running Python and OpenSSL as
 * separate programs, which gives the tests results that do not depend on the code under test. Each
 * call writes its input to a temporary file, passes the path on a command line and reads the
 * result from standard output. Binary results are returned untouched, while printed digests and
 * base64 lose their line end. A program that fails raises an exception, so a broken tool cannot
 * pass for a result.
 */
#include "Peer.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pipfold::sandbox::test {

namespace {

// Script and input both travel as files, so neither needs shell quoting and the input may hold any
// bytes. The script finds its input as argument 1.
std::string Python(const std::string& script, const std::string& input) {
    return Peer::Run("python3 " + Peer::TempFile(script) + " " + Peer::TempFile(input));
}

// For printed text such as digests. Do not use it on decoded or compressed bytes, where a final
// newline may belong to the data.
std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

// Reads by length and not by line, so zero bytes in the output survive. The pipe has to be drained
// before pclose, which waits for the program to end and gives its exit status. Error output is not
// captured.
std::string Peer::Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (status != 0) throw std::runtime_error("peer failed: " + command);
    return out;
}

// The directory carries the process id, so test programs running side by side do not overwrite
// each other's files. The counter is a plain int, so calls are expected from one thread at a time.
std::string Peer::TempFile(const std::string& data) {
    static int counter = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pipfold-sandbox-peer-" + std::to_string(getpid()));
    // Being static, this registers the cleanup once, on the first call. An exit handler cannot
    // capture variables, so it builds the path again, and the error_code form keeps a failed
    // removal from throwing during exit.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("pipfold-sandbox-peer-" + std::to_string(getpid())),
                                        ec);
        });
        return true;
    }();
    (void)cleanup;
    std::filesystem::create_directories(dir);
    const auto path = dir / ("in" + std::to_string(counter++));
    // The unnamed stream closes at the end of this statement, so the data is in the file before a
    // command opens it.
    std::ofstream(path, std::ios::binary) << data;
    return path.string();
}

std::string Peer::Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned, since a negative char shifted right would index outside the
    // digits. The byte 0xA7 gives 10 and 7, written as a7.
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0xF]);
    }
    return out;
}

std::string Peer::PythonMd5(const std::string& data) {
    return Trim(Python(
        "import hashlib,sys\nprint(hashlib.md5(open(sys.argv[1],'rb').read()).hexdigest())\n",
        data));
}

std::string Peer::PythonSha1(const std::string& data) {
    return Trim(Python(
        "import hashlib,sys\nprint(hashlib.sha1(open(sys.argv[1],'rb').read()).hexdigest())\n",
        data));
}

std::string Peer::OpensslMd5(const std::string& data) {
    // "MD5(file)= hex" -> hex
    const std::string out = Trim(Run("openssl dgst -md5 -r " + TempFile(data)));
    // The -r form prints the digest first and the file name after it, so the text up to the first
    // space is the digest.
    return out.substr(0, out.find(' '));
}

std::string Peer::OpensslSha1(const std::string& data) {
    const std::string out = Trim(Run("openssl dgst -sha1 -r " + TempFile(data)));
    return out.substr(0, out.find(' '));
}

std::string Peer::PythonBase64(const std::string& data) {
    return Trim(Python(
        "import base64,sys\nprint(base64.b64encode(open(sys.argv[1],'rb').read()).decode())\n",
        data));
}

// Returned untrimmed because the decoded bytes may end in a newline. With validate on, a character
// outside the alphabet makes Python fail and Run throw, so sloppy base64 from the server is
// noticed.
std::string Peer::PythonBase64Decode(const std::string& text) {
    return Python(
        "import base64,sys\n"
        "sys.stdout.buffer.write(base64.b64decode(open(sys.argv[1],'rb').read(),validate=True))\n",
        text);
}

std::string Peer::PythonZlibCompress(const std::string& data) {
    return Python(
        "import zlib,sys\nsys.stdout.buffer.write(zlib.compress(open(sys.argv[1],'rb').read()))\n",
        data);
}

std::string Peer::PythonZlibDecompress(const std::string& data) {
    return Python(
        "import zlib,sys\n"
        "sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1],'rb').read()))\n",
        data);
}

std::string Peer::OpensslAesEncrypt(const std::string& key, const std::string& iv,
                                    const std::string& plain) {
    // The key length picks the cipher: 16 bytes give 128 bits and 32 bytes give 256. AES also
    // knows 192, and any other length names a cipher that OpenSSL refuses.
    const std::string bits = std::to_string(key.size() * 8);
    return Run("openssl enc -aes-" + bits + "-cbc -K " + Hex(key) + " -iv " + Hex(iv) + " -in " +
               TempFile(plain));
}

// The mirror of encryption, with OpenSSL's default padding checked and removed. Bad padding, the
// usual result of a wrong key or IV, makes the command fail and Run throw.
std::string Peer::OpensslAesDecrypt(const std::string& key, const std::string& iv,
                                    const std::string& cipher) {
    const std::string bits = std::to_string(key.size() * 8);
    return Run("openssl enc -d -aes-" + bits + "-cbc -K " + Hex(key) + " -iv " + Hex(iv) + " -in " +
               TempFile(cipher));
}

// Sorts the pairs by the UTF-8 bytes of their names, writes each as base64 name, base64 value and
// an ampersand, adds the secret as it is and takes the MD5. The pair a and 1 becomes YQ==MQ==&
// before the secret. The caller must leave the signature pair out, since nothing is filtered here.
std::string Peer::PythonPayCenterSignature(const Pairs& pairs, const std::string& secret) {
    // Passing the input as JSON keeps names and values apart whatever characters they hold. The
    // text must be valid UTF-8, or dump throws.
    nlohmann::json doc = {{"pairs", pairs}, {"secret", secret}};
    return Trim(
        Python("import base64,hashlib,json,sys\n"
               "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
               "b=lambda t: base64.b64encode(t.encode('utf-8')).decode()\n"
               "pairs=sorted(d['pairs'],key=lambda p:p[0].encode('utf-8'))\n"
               "s=''.join(b(k)+b(v)+'&' for k,v in pairs)+d['secret']\n"
               "print(hashlib.md5(s.encode('utf-8')).hexdigest())\n",
               doc.dump()));
}

// Joins the sorted pairs as name=value with ampersands between them, adds the key directly and
// takes the SHA-1: b=2 and a=1 become a=1&b=2 followed by the key. A pair named file is left out.
// For a GET, ampersands in values whose name contains picture are written as %26 first.
std::string Peer::PythonGameServerSignature(const Pairs& pairs, const std::string& key,
                                            bool isGet) {
    nlohmann::json doc = {{"pairs", pairs}, {"key", key}, {"get", isGet}};
    return Trim(
        Python("import hashlib,json,sys\n"
               "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
               "pairs=sorted(d['pairs'],key=lambda p:p[0].encode('utf-8'))\n"
               "t=lambda k,v: v.replace('&','%26') if d['get'] and 'picture' in k else v\n"
               "s='&'.join(k+'='+t(k,v) for k,v in pairs if k!='file')+d['key']\n"
               "print(hashlib.sha1(s.encode('utf-8')).hexdigest())\n",
               doc.dump()));
}

}  // namespace pipfold::sandbox::test
