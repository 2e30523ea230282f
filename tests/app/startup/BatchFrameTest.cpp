// The hidden main frame of a batch run of the real program has no toolbars, yet the toolbar's
// switch in the profile is written back as it was read when the frame closes (a merge of equal
// models ends by closing it).
#include "tests/app/startup/BatchRun.h"

namespace {

using batchrun::example;
using batchrun::runBatch;
using batchrun::RunOutputs;

void writeProfile(const QString& folder, const QByteArray& text)
{
    QDir(folder).mkpath("config/quillane");
    QFile profile(folder + "/config/quillane/ZeltaVine.ini");
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write(text);
}

TEST(BatchFrame, AMergeOfEqualModelsWritesTheToolbarSwitchItRead)
{
    const QString shop = example("left", "Shop.zvp");
    const QStringList args{"-merge", "-recursive", "-AbortIfEqual", "5", shop, shop, "-out", "m/Shop.zvp"};
    const std::string profile = "<run>/config/quillane/ZeltaVine.ini";
    struct Case {
        QByteArray before;
        const char* written;
    };
    for (const Case& c : {Case{"", "MenuViewToolbar=TRUE"},
                          Case{"[General]\nMenuViewToolbar=FALSE\n", "MenuViewToolbar=FALSE"},
                          Case{"[General]\nMenuViewToolbar=TRUE\n", "MenuViewToolbar=TRUE"},
                          Case{"[General]\nMenuViewToolbar=FALSE\nIgnoreBrowserViewSettings=TRUE\n",
                               "MenuViewToolbar=TRUE"}}) {
        SCOPED_TRACE(c.before.toStdString());
        const RunOutputs r =
            runBatch(args, {}, {}, [&](const QString& folder) { writeProfile(folder, c.before); });
        EXPECT_EQ(r.exitCode, 5);
        ASSERT_TRUE(r.texts.count(profile));
        EXPECT_NE(r.texts.at(profile).find(c.written), std::string::npos) << r.texts.at(profile);
    }
}

} // namespace
