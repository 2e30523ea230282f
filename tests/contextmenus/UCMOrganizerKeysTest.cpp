/*
 * Builds context menus for one class element in different contexts and checks the key text behind
 * each entry, found by its command number. The keys are read from the menu of the main frame, so
 * the application, its frame and the frame's Edit menu have to be in place before the first build.
 * Nothing hands the environment to the organizer: constructing it after the frame is what makes
 * the frame reachable.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "platform/fx/CMDIFrameWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CWinApp.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/support/ModelBuilder.h"

namespace {

// This program's environment with a main frame as the active frame.
class FrameEnvironment : public IEnvironmentInterface {
public:
    explicit FrameEnvironment(CFrameWnd* frame) : IEnvironmentInterface(ZeltaVineEnvironment), m_frame(frame) {}
    ISelectionInterface* GetSelectionInterface() override { return nullptr; }
    IEnvironmentGUIInterface_Classic* GetGUIInterface() override { return nullptr; }
    IEditorIDEInterface* GetEditorIDEInterface() override { return nullptr; }
    CDocument* GetFirstDocument() override { return nullptr; }
    CFrameWnd* GetActiveFrame() override { return m_frame; }

private:
    // Not owned. The application deletes the frame, and the environment, declared after the
    // application, is destroyed first.
    CFrameWnd* m_frame;
};

// "Delete from Model" carries its key in the browser and none in a diagram; other entries carry theirs.
TEST(UCMOrganizerKeys, KeyTextsComeFromTheFramesMenuExceptDeleteInADiagram)
{
    fxTestApplication();
    registerRepositoryMetaclasses();
    registerGraphicsMetaclasses();
    CWinApp app("keys");
    auto* main = new CMDIFrameWnd;   // the application deletes it
    app.m_pMainWnd = main;
    auto menu = std::make_unique<CMenu>();
    auto edit = std::make_unique<CMenu>();
    // The two spellings are deliberate: "CTRL+D" is expected back as "Ctrl+D", while "ctrl+c"
    // stays as it is, because a part keeps its first character and the rest goes to lower case.
    edit->AppendMenu(0, 36778, "&Delete\tCTRL+D");
    edit->AppendMenu(0, 57634, "&Copy\tctrl+c");
    menu->AppendMenu(CMenu::kPopup, 0, "&Edit", std::move(edit));
    main->SetMenu(std::move(menu));
    FrameEnvironment environment(main);

    ModelBuilder builder;
    ISubsystem* pkg = builder.package("P");
    IClass* cls = builder.cls(pkg, "C");
    auto* behaviour = builder.make<IStateChartDiagram>(pkg, "SD");   // "Delete from Model" stays there
    UCMOrganizer organizer;
    struct Case {
        IUCMProvider::ContextType context;
        bool secondary;
        unsigned command;
        std::string text;
    };
    const Case cases[] = {
        {IUCMProvider::ContextType::Browser, true, 36778, "Delete from Model\tCtrl+D"},
        {IUCMProvider::ContextType::Restricted, false, 36778, "Delete from Model\tCtrl+D"},
        {IUCMProvider::ContextType::Restricted, false, 57634, "Copy\tctrl+c"},
    };
    // One organizer serves all builds, with a new host and an empty menu for each case.
    for (const Case& c : cases) {
        ScriptedUCMProvider host(cls, c.context);
        host.secondary = c.secondary;
        host.currentDiagram = behaviour;
        CMenu built;
        organizer.buildMenu(&built, &host);
        EXPECT_EQ(built.GetMenuStringById(c.command), c.text) << c.command;
    }
    // In a diagram "Delete from Model" comes without its key; "Copy" keeps its key.
    ScriptedUCMProvider host(cls, IUCMProvider::ContextType::Diagram);
    host.currentDiagram = behaviour;
    CMenu built;
    organizer.buildMenu(&built, &host);
    EXPECT_EQ(built.GetMenuStringById(36778), "Delete from Model");
    EXPECT_EQ(built.GetMenuStringById(57634), "Copy\tctrl+c");
    // The kept submenu lists belong to the handler's static functions and not to this organizer,
    // so they are freed once the last menu has been read.
    UCMDynamicSubmenuHandler::freeAll();
}

} // namespace
