// The feedback tab against the fake server: its reply picks the screen, and
// a refused sign-in token is named in the log without the ticket.
#include <gtest/gtest.h>

#include "parents/FeedBackManager.h"
#include "parents/ParentsArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIInput.h"
#include "server/RequestFixture.h"

using namespace vl;

namespace {
// A test sets the server's reply, calls Send to fill in and submit the form, and then reads which
// screen is active. The reply has to be in place before Send, which does not return until the form
// has gone or the wait has run out.
class FeedbackServer : public RequestTest {
protected:
    static GameObject* At(const std::string& path) {
        // Only a root object named UI is searched, so a nested object of the same name is passed
        // over. The result is null when the path is not found.
        for (GameObject* go : GameObject::AllObjects(true))
            if (go->name() == "UI" && !go->transform()->parent())
                if (Transform* t = go->transform()->Find(path)) return t->gameObject();
        return nullptr;
    }
    // The form sent with a comment; true once the reply has picked a screen.
    bool Send(const std::string& comment) {
        SignIn();
        EXPECT_TRUE(engine->LoadScene("SceneParents"));
        engine->StepFrames(2);
        At("Tabs")->GetComponent<ParentsTabs>()->ShowTab(3);
        engine->StepFrames(2);
        At("Tabs/Feedback/Form/Comment/Field")->GetComponent<UIInput>()->SetValue(comment);
        engine->StepFrames(1);
        At("Tabs/Feedback/Form/SendButton")->GetComponent<FeedBackButtons>()->OnClick();
        // Either outcome hides the form, so this wait does not say which screen came. A reply that
        // never arrives makes it return false at the limit.
        return StepUntil([] { return !At("Tabs/Feedback/Form")->activeSelf(); }, 3000);
    }
};
}  // namespace

TEST_F(FeedbackServer, ARefusedTokenShowsTheErrorScreenAndNamesTheRefusalNotTheTicket) {
    server->Reply("/api/support", "{\"message\":\"no\"}", 401);
    ASSERT_TRUE(Send("Le jardin est beau"));
    EXPECT_TRUE(At("Tabs/Feedback/Error")->activeSelf());
    EXPECT_FALSE(At("Tabs/Feedback/Done")->activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Feedback: ScriptConnectWithEmail => Enter : 401 Unauthorized"));
    // The whole history is scanned, so neither the comment nor the token may appear in a line from
    // the sign-in or the sending either.
    for (const auto& line : Log::History()) {
        EXPECT_EQ(line.text.find("Le jardin est beau"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(Token), std::string::npos) << line.text;
    }
    At("Tabs/Feedback/Error/SendAgainButton")->GetComponent<FeedBackButtons>()->OnClick();
    EXPECT_TRUE(At("Tabs/Feedback/Form")->activeSelf()) << "the form again, as typed";
    // The text survives the failed attempt, so a parent can send it again without retyping.
    EXPECT_EQ(At("Tabs/Feedback/Form/Comment/Field")->GetComponent<UIInput>()->value(), "Le jardin est beau");
}

TEST_F(FeedbackServer, AnAcceptedTicketShowsTheThanks) {
    // An empty JSON object is enough: with status 200 the thanks are shown without a field to read
    // from the body.
    server->Reply("/api/support", "{}", 200);
    ASSERT_TRUE(Send("Merci"));
    EXPECT_TRUE(At("Tabs/Feedback/Done")->activeSelf());
    EXPECT_FALSE(At("Tabs/Feedback/Error")->activeSelf());
}
