/*
 * Forwards its calls to the one SandboxServer it owns, which lives as long as this object. The
 * constructor moves the embedding options field by field into the server's own options type.
 */
#include "LocalSandbox.h"

#include <utility>

#include "SandboxServer.h"

namespace pipfold::sandbox {

namespace {

SandboxServer::Options ServerOptions(LocalSandbox::Options options) {
    SandboxServer::Options o;
    o.host = std::move(options.host);
    o.port = options.port;
    o.dbPath = std::move(options.dbPath);
    o.settings = std::move(options.settings);
    o.controlToken = std::move(options.controlToken);
    return o;
}

}  // namespace

LocalSandbox::LocalSandbox(Options options)
    : server_(std::make_unique<SandboxServer>(ServerOptions(std::move(options)))) {}

// Defined here, where SandboxServer is a complete type, because unique_ptr needs that to delete
// it.
LocalSandbox::~LocalSandbox() = default;

const std::string& LocalSandbox::Start() {
    return server_->Start();
}

void LocalSandbox::Stop() {
    server_->Stop();
}

int LocalSandbox::port() const {
    return server_->port();
}

std::string LocalSandbox::BaseUrl() const {
    return server_->BaseUrl();
}

const std::string& LocalSandbox::controlToken() const {
    return server_->controlToken();
}

}  // namespace pipfold::sandbox
