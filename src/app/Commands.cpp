/*
 * Builds one table that pairs a test on the first argument with the function that runs the
 * matching tool. The screenshot entry also passes on a callback that registers the scenes it may
 * be asked for.
 */
#include "app/Commands.h"

#include "app/DemoScene.h"
#include "app/DriveCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/net/NetCommand.h"
#include "app/sim/SimCommand.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "scenes/showcase/ShowcaseScenes.h"

namespace pipfold::app {

const std::vector<Command>& Commands() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends.
    static const std::vector<Command> commands = {
        // Each tool adds its entry here: {matches, run}.
        {NetCommand::Matches, [](int argc, char** argv) { return NetCommand::Run(argc, argv); }},
        {SimCommand::Matches, [](int argc, char** argv) { return SimCommand::Run(argc, argv); }},
        {DriveCommand::Matches,
         [](int argc, char** argv) { return DriveCommand::Run(argc, argv); }},
        {[](const std::string& a) { return a == "--screenshot"; },
         [](int argc, char** argv) {
             // Registration goes in a callback because DemoScene needs an engine, which this table
             // does not have.
             return ScreenshotCommand::Run(argc, argv, [](engine::Engine& e) {
                 DemoScene::Register(e);
                 pipfold::GameScene::Register();
                 pipfold::ShowcaseScenes::Register();
                 pipfold::StartUpScenes::Register();
             });
         }},
    };
    return commands;
}

}  // namespace pipfold::app
