/*
 * Checks how a UiBinding is read from JSON, invoked, written back and copied along with its scene
 * objects. Reading runs in two stages: the codec parses the value and hands its object paths to a
 * SceneContext, then finish() looks them up and gathers what went wrong. A bad entry can therefore
 * surface as a thrown FieldError or as a returned problem, and the tests accept either.
 */
#include "platform/ui/ui_binding.h"

#include "platform/ui/ui_codecs.h"

#include <functional>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace {

// Resolves paths against the test scene once the whole value is read, as the scene loader does.
class SceneContext : public engine::FieldContext {
public:
    explicit SceneContext(engine::Runtime& runtime) : mRuntime(runtime) {}
    // Only queues the path. The callback may write into the value being read, so that value must
    // stay in place until finish() has run.
    void resolveObject(const std::string& path, Assign assign) override { mPending.emplace_back(path, std::move(assign)); }
    std::shared_ptr<engine::Asset> findAsset(std::type_index, const std::string&) override { return nullptr; }
    // Runs the callbacks in the order they were queued and keeps each message they return. The
    // queue is not emptied, so call this once per context.
    std::vector<std::string> finish() {
        std::vector<std::string> problems;
        for (auto& [path, assign] : mPending) {
            if (auto problem = assign(mRuntime.find(path))) problems.push_back(*problem);
        }
        return problems;
    }

private:
    engine::Runtime& mRuntime;
    std::vector<std::pair<std::string, Assign>> mPending;
};

class UiBindingTest : public ui_test::UiTest {
protected:
    // Finishes before returning, while out is still alive. If the codec throws, finish() is
    // skipped and the error goes to the caller.
    std::vector<std::string> read(const std::string& json, engine::UiBinding& out) {
        SceneContext ctx(harness.runtime());
        engine::FieldCodec<engine::UiBinding>::read(nlohmann::json::parse(json), out, ctx);
        return ctx.finish();
    }
};

TEST_F(UiBindingTest, ReadFromJsonCallsTheNamedMethodsAndWritesBackTheSame) {
    engine::SceneObject& child = harness.scene().createObject("Child", target);
    child.addComponent<ui_test::Receiver>();
    // The entries differ in which optional keys they carry. Since the written JSON must equal this
    // text, keys left out here must stay out.
    const std::string json = R"([
        {"target": "Target", "type": "Receiver", "method": "Take", "arg": 1},
        {"target": "Target", "method": "Say", "arg": "text"},
        {"target": "Target/Child", "method": "Ping"}])";
    engine::UiBinding binding;
    EXPECT_TRUE(read(json, binding).empty());
    binding.invoke(harness.host().log());
    // No "@" suffix: the binding is invoked directly, so no UI element is selected.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 1", "Say text"}));
    EXPECT_EQ(child.getComponent<ui_test::Receiver>()->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(engine::FieldCodec<engine::UiBinding>::write(binding), nlohmann::json::parse(json));

    // A single entry may stand without its list.
    EXPECT_TRUE(read(R"({"target": "Target", "method": "Ping"})", binding).empty());
    // The binding held three entries before this read, so reading replaces them and does not
    // append.
    EXPECT_EQ(binding.entries.size(), 1u);
}

TEST_F(UiBindingTest, BadBindingsAreRejectedWithTheirReason) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([{"target": "Target"}])", "binding entry 0: binding entry needs \"method\""},
        {R"([{"target": "Target", "method": "Ping", "when": 1}])", "binding entry 0: unknown key \"when\""},
        {R"([{"target": "Target", "method": "Ping", "arg": 1.5}])", "binding entry 0: \"arg\": expected an integer or a string"},
        {R"([{"target": "Target", "method": "Ping", "arg": 1}])", "binding entry 0: Receiver.Ping takes no argument"},
        {R"([{"target": "Target", "method": "Resume"}])", "binding entry 0: no component of 'Target' has a method 'Resume'"},
        {R"([{"target": "Target", "type": "GameLogic", "method": "Resume"}])", "binding entry 0: object 'Target' has no GameLogic"},
        {R"([{"target": "Nowhere", "method": "Ping"}])", "binding entry 0: no target object"},
        {R"("Target.Ping")", "expected binding"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::UiBinding binding;
        // Stays empty when a binding is accepted, so a case that wrongly passes fails the search
        // below.
        std::string message;
        try {
            const auto problems = read(c.json, binding);
            message = problems.empty() ? std::string() : problems.front();
        } catch (const engine::FieldError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(UiBindingTest, ACopiedButtonCallsTheCopyOfATargetInsideItsTree) {
    engine::SceneObject& panel = harness.scene().createObject("Panel");
    engine::SceneObject& buttonObject = harness.scene().createObject("Button", &panel);
    auto& button = buttonObject.addComponent<engine::Button>();
    auto& inner = panel.addComponent<ui_test::Receiver>();
    // One target lies inside the tree about to be copied, the other outside it.
    button.onClick.entries = {ui_test::entry(panel, "Ping"), ui_test::entry(*target, "Take", engine::MethodArg::ofInt(2))};

    engine::SceneObject& copy = harness.scene().instantiate(panel, {0, 0, 0}, {1, 0, 0, 0});
    auto* copiedButton = copy.transform().child(0)->object().getComponent<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_TRUE(events().click(*copiedButton));
    // The copied button's Ping goes to the copied panel, leaving the original's receiver
    // untouched, while the outside target is shared and still gets its Take.
    EXPECT_TRUE(inner.calls.empty());
    EXPECT_EQ(copy.getComponent<ui_test::Receiver>()->calls.size(), 1u);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 2 @Button"}));
}

}  // namespace
