/*
 * Checks how waiting indicators are keyed, reused and hidden, first through direct Show and Hide
 * calls, then through a request's Post and its answer. The fixture sets up a test network over a
 * fake HTTP client and a scene object that holds a cell template and a WaittingUI. Both tests work
 * on the instance that the net fixture returns from waitUi(). In the second, the answer takes
 * effect during a harness step, so the step has to come before the final check.
 */
#include <gtest/gtest.h>

#include "base/engine/Transform.h"
#include "base/engine/ui/Text.h"
#include "base/net/server/KYCStatusRequest.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"
#include "ui/waiting/WaittingUI.h"

namespace {

using engine::GameObject;
using pipfold::NetWork::WaittingUI;

GameObject* BuildCellTemplate() {
    GameObject* cell = GameObject::Create("CellTemp");
    GameObject* content = GameObject::Create("Content", cell->transform());
    GameObject::Create("Text", content->transform())->AddComponent<engine::Text>();
    return cell;
}

class Waiting : public ::testing::Test {
  protected:
    Waiting()
        : fake(std::make_shared<platform::FakeHttpClient>()),
          net(fake, pipfold::test::TestConfig("http://127.0.0.1:9")) {
        net.harness().engine().RegisterResource("WaitCell", BuildCellTemplate);
        engine::BuildScope build(net.harness().engine());
        GameObject* root = GameObject::Create("Indicators");
        GameObject* temp = engine::Object::Instantiate("WaitCell", root->transform());
        temp->SetName("CellTemp");
        ui = root->AddComponent<WaittingUI>();
    }
    // Declared before net because members are built in declaration order and net's constructor
    // takes this pointer.
    std::shared_ptr<platform::FakeHttpClient> fake;
    pipfold::test::NetFixture net;
    WaittingUI* ui = nullptr;
};

TEST_F(Waiting, KeysGetTheirOwnIndicatorReusedAcrossShows) {
    // The fixture made its own WaittingUI first; this one destroyed its object.
    ui = &net.waitUi();
    GameObject* panel = GameObject::Create("DepositPanel");
    ui->Show("DepositInfoUI", panel, "Paying…");
    ASSERT_EQ(ui->cells.size(), 1u);
    // This handle is kept past Hide, so the later checks on status and text look at the same cell
    // that the second Show takes up again.
    auto cell = ui->usedCells.at("DepositInfoUI");
    EXPECT_EQ(cell->gameObject->name(), "Waitting_DepositPanel");
    EXPECT_EQ(cell->gameObject->transform()->parent(), panel->transform());
    EXPECT_TRUE(cell->text_desc);
    EXPECT_TRUE(cell->text_desc->activeSelf());
    EXPECT_EQ(cell->text_desc->GetComponent<engine::Text>()->text, "Paying…");
    EXPECT_TRUE(ui->HasOpenedUI());

    ui->Hide("DepositInfoUI");
    EXPECT_FALSE(ui->HasOpenedUI());
    EXPECT_EQ(cell->status, 0);
    // An empty description switches the text object off, so the earlier "Paying…" does not stay
    // visible on the reused cell.
    ui->Show("DepositInfoUI", panel, "");
    EXPECT_EQ(ui->cells.size(), 1u);  // reused
    EXPECT_FALSE(cell->text_desc->activeSelf());
    ui->Hide("unknown");  // nothing to hide
    // With no key given, the object's name becomes the key, here DepositPanel.
    ui->Show(panel, "by object");
    EXPECT_EQ(ui->usedCells.count("DepositPanel"), 1u);
}

TEST_F(Waiting, TheTransportShowsTheIndicatorWhileARequestIsOut) {
    GameObject* parent = GameObject::Create("Card");
    auto req = std::make_shared<pipfold::NetWork::KYCStatusRequest>("x", nullptr);
    req->waitParentEx = parent;
    req->waitDesc = "wait";
    req->Post();
    EXPECT_TRUE(net.waitUi().HasOpenedUI());
    ASSERT_EQ(net.waitUi().usedCells.count("Card"), 1u);
    // No template in this scene: the bare indicator still shows the text and a spinner.
    auto cell = net.waitUi().usedCells.at("Card");
    ASSERT_TRUE(cell->text_desc);
    EXPECT_EQ(cell->text_desc->GetComponent<engine::Text>()->text, "wait");
    EXPECT_NE(cell->gameObject->transform()->Find("Content/Spinner"), nullptr);
    ASSERT_EQ(fake->Pending().size(), 1u);
    // The answer's code of 0 arrives through the fake client, and the indicator is only checked
    // after a frame has had the chance to deliver it.
    fake->Complete(fake->Pending()[0], platform::FakeHttpClient::Answer(200, R"({"code":0})"));
    net.harness().Step();
    EXPECT_FALSE(net.waitUi().HasOpenedUI());
}

}  // namespace
