/*
 * Builds one headless engine with the payment hub and the game-server transport for the fuzz
 * targets to share. The first call of Get runs the constructor, which configures the hub with the
 * fixed FuzzKeys, adds the transport in the same build scope and then steps the engine once. Later
 * calls return the same object, so its state carries over from one input to the next.
 */
#include "FuzzWorld.h"

#include <cstdlib>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/util/GameConfig.h"

namespace pipfold::fuzz {

bool LogWanted() {
    return std::getenv("PIPFOLD_FUZZ_LOG") != nullptr;
}

FuzzWorld& FuzzWorld::Get() {
    // Never destroyed: the process ends inside the fuzzer's loop.
    static FuzzWorld* world = new FuzzWorld();
    return *world;
}

FuzzWorld::FuzzWorld() {
    engine::Log::SetEchoToStderr(pipfold::fuzz::LogWanted());
    engine::EngineOptions options;
    // SQLite's name for a database held in memory, so a run leaves no preferences file behind.
    options.prefsPath = ":memory:";
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(1.0 / 60),
                                               options);
    GameConfig config;
    config.payCenterAppKey = FuzzKeys::payCenterAppKey;
    config.isOpenMessageEncrypt = true;
    config.authKey = FuzzKeys::authKey;
    config.messageEncryptKey = FuzzKeys::messageEncryptKey;
    config.payCenterAppSecret = FuzzKeys::payCenterAppSecret;
    {
        engine::BuildScope build(*engine_);
        hub_ = engine::GameObject::Create("FunctionDefine")->AddComponent<FunctionDefine>();
        hub_->ApplyConfig(config);
        server_ = engine::GameObject::Create("ServerHttpManager")
                      ->AddComponent<NetWork::ServerHttpManager>();
    }
    // The inner block has closed the build scope by now, so the step runs on finished objects.
    engine_->Step();
}

}  // namespace pipfold::fuzz
