/*
 * Exercises command routing along a chain of targets, from the first entry to the last. Target
 * registers handlers that write its name into a log shared by the targets of a test, so the log
 * shows who took a command and in which order. RouteCommand reports whether somebody took it, and
 * RouteUpdate fills in a CCmdUI with the enabled and checked state.
 */
#include "platform/CmdTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A target that records what reached it.
class Target : public CCmdTarget
{
public:
    // The log is held by reference, so the vector has to outlive the target.
    explicit Target(std::vector<QString>& log, QString name) : m_log(log), m_name(std::move(name)) {}

    // The handler captures this, so a target must stay at its address once it has registered one.
    void Handle(int id) { OnCommand(id, [this] { m_log.push_back(m_name); }); }
    void HandleRange(int first, int last)
    {
        OnCommandRange(first, last, [this](int id) { m_log.push_back(m_name + QString::number(id)); });
    }
    void Update(int id, bool enable, CheckState check)
    {
        // Enable and check are captured by value because the handler runs after Update has
        // returned.
        OnUpdateCommand(id, [enable, check](CCmdUI& ui) {
            ui.Enable(enable);
            ui.SetCheck(check);
        });
    }

private:
    std::vector<QString>& m_log;
    QString m_name;
};

TEST(CommandRouting, TheFirstTargetWithAHandlerTakesTheCommand)
{
    std::vector<QString> log;
    Target view(log, QStringLiteral("view")), document(log, QStringLiteral("document")),
        app(log, QStringLiteral("app"));
    document.Handle(100);
    app.Handle(100);
    app.Handle(200);
    app.HandleRange(300, 309);
    // The null entry must be skipped. Command 100 passes the view, which has no handler, and stops
    // at the document although the app handles it too. 305 falls in the range 300 to 309, while
    // 310 is just past it.
    const CommandChain chain{&view, nullptr, &document, &app};

    EXPECT_TRUE(RouteCommand(chain, 100));
    EXPECT_TRUE(RouteCommand(chain, 200));
    EXPECT_TRUE(RouteCommand(chain, 305));
    EXPECT_FALSE(RouteCommand(chain, 310));
    EXPECT_EQ(log, (std::vector<QString>{"document", "app", "app305"}));
}

TEST(CommandRouting, UpdatesComeFromTheFirstUpdateHandlerElseFromWhetherAnyoneHandlesIt)
{
    std::vector<QString> log;
    Target view(log, QStringLiteral("view")), app(log, QStringLiteral("app"));
    // The two handlers disagree on purpose, so the result shows that the view's answer was not
    // overwritten by the app's.
    view.Update(100, false, CheckState::Checked);
    app.Update(100, true, CheckState::Unchecked);
    app.Handle(200);
    const CommandChain chain{&view, &app};

    CCmdUI updated(100);
    RouteUpdate(chain, updated);
    EXPECT_FALSE(updated.IsEnabled());
    EXPECT_EQ(updated.Check(), CheckState::Checked);

    CCmdUI handledOnly(200);
    RouteUpdate(chain, handledOnly);
    EXPECT_TRUE(handledOnly.IsEnabled());

    // Nobody can carry it out: it never shows as available.
    CCmdUI nobody(300);
    RouteUpdate(chain, nobody);
    EXPECT_FALSE(nobody.IsEnabled());
}

} // namespace
