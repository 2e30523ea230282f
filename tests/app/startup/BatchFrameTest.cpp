// The hidden main frame of a batch run of the real program has no toolbars, no compared-units bar
// and no output dock, yet the switches of all three in the profile are written back as they were
// read when the frame closes (a merge of equal models ends by closing it).
#include <vector>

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

TEST(BatchFrame, AMergeOfEqualModelsWritesTheBarSwitchesItRead)
{
    const QString shop = example("left", "Shop.zvp");
    const QStringList args{"-merge", "-recursive", "-AbortIfEqual", "5", shop, shop, "-out", "m/Shop.zvp"};
    const std::string profile = "<run>/config/quillane/ZeltaVine.ini";
    struct Case {
        QByteArray before;
        std::vector<const char*> written;
    };
    for (const Case& c :
         {Case{"", {"MenuViewToolbar=TRUE", "MenuViewComparedUnits=FALSE", "MenuViewOutputWindow=FALSE"}},
          Case{"[General]\nMenuViewOutputWindow=TRUE\n", {"MenuViewOutputWindow=TRUE"}},
          Case{"[General]\nMenuViewOutputWindow=FALSE\n", {"MenuViewOutputWindow=FALSE"}},
          Case{"[General]\nMenuViewToolbar=FALSE\n", {"MenuViewToolbar=FALSE"}},
          Case{"[General]\nMenuViewToolbar=TRUE\n", {"MenuViewToolbar=TRUE"}},
          Case{"[General]\nMenuViewComparedUnits=TRUE\n", {"MenuViewComparedUnits=TRUE"}},
          Case{"[General]\nMenuViewComparedUnits=FALSE\n", {"MenuViewComparedUnits=FALSE"}},
          Case{"[General]\nMenuViewToolbar=FALSE\nMenuViewComparedUnits=TRUE\nMenuViewOutputWindow=TRUE\n"
               "IgnoreBrowserViewSettings=TRUE\n",
               {"MenuViewToolbar=TRUE", "MenuViewComparedUnits=FALSE", "MenuViewOutputWindow=FALSE"}}}) {
        SCOPED_TRACE(c.before.toStdString());
        const RunOutputs r =
            runBatch(args, {}, {}, [&](const QString& folder) { writeProfile(folder, c.before); });
        EXPECT_EQ(r.exitCode, 5);
        ASSERT_TRUE(r.texts.count(profile));
        for (const char* written : c.written)
            EXPECT_NE(r.texts.at(profile).find(written), std::string::npos) << r.texts.at(profile);
    }
}

} // namespace
