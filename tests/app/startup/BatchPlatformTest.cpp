// The platform a batch run of the real program picks when none is named: no font configuration is
// read, and every output (exit code, messages, reports, logs, written units, profile) is the same as
// on the offscreen platform, which builds the font database. Its hidden windows read no pictures.
#include "tests/app/startup/BatchRun.h"

#include <vector>

namespace {

using batchrun::example;
using batchrun::runBatch;
using batchrun::RunOutputs;

std::vector<QStringList> batchRuns()
{
    const QString b = example("base", "Order.zvcls"), l = example("left", "Order.zvcls"),
                  r = example("right", "Order.zvcls");
    const QString bp = example("base", "Shop.zvp"), lp = example("left", "Shop.zvp"), rp = example("right", "Shop.zvp");
    return {
        {"-merge", "-UName", "Order.zvcls", "-base", b, l, r, "-out", "Order.zvcls"},
        {"-merge", "-UName", "Order.zvcls", "-AutoMergeLeft", "-base", b, l, r, "-out", "Order.zvcls", "-MergeReport",
         "mr.txt", "-MergeLog", "ml.txt", "-DiffReport", "dr.txt"},
        {"-compare", "-recursive", lp, rp, "-DiffReport", "dr.txt", "-ReportHeader=Shop", "-Unknown"},
        {"-compare", "-recursive", "-base", bp, lp, rp, "-DiffReport", "dr.txt", "-MergeReport", "mr.txt"},
        {"-merge", "-recursive", "-AutoMergeRight", "-base", bp, lp, rp, "-out", "m/Shop.zvp", "-MergeReport",
         "mr.txt", "-MergeLog", "ml.txt"},
        {"-merge", "-recursive", "-base", bp, lp, rp, "-out", "m/Shop.zvp", "-MergeLog", "ml.txt"},
        {"-merge", "-AutoMergeLeft", "-base", example("base", "Checkout.zvdgm"), example("left", "Checkout.zvdgm"),
         example("right", "Checkout.zvdgm"), "-out", "Checkout.zvdgm", "-MergeReport", "mr.txt"},
        {"-merge", "-recursive", "-AbortIfEqual", "5", lp, lp, "-out", "m/Shop.zvp"},
        {"-compare", "missing.zvcls", r},
    };
}

TEST(BatchPlatform, OutputsAreTheSameAsOnThePlatformWithFonts)
{
    for (const QStringList& args : batchRuns()) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const RunOutputs picked = runBatch(args, {});
        const RunOutputs withFonts = runBatch(args, "offscreen");
        EXPECT_EQ(picked.exitCode, withFonts.exitCode);
        EXPECT_EQ(picked.texts, withFonts.texts);
        // The run wrote what it was asked to: at least its log and messages.
        EXPECT_GT(picked.texts.size(), 2u);
    }
}

TEST(BatchPlatform, ABatchRunReadsNoFontConfiguration)
{
    const std::map<QString, QString> traceFontConfiguration{{"FC_DEBUG", "1024"}};
    for (const QStringList& args : {batchRuns()[0], batchRuns()[2]}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const RunOutputs r = runBatch(args, {}, traceFontConfiguration);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.texts.at("<stdout>").find("config"), std::string::npos) << r.texts.at("<stdout>");
    }
    // The trace shows when the font configuration is read.
    const RunOutputs withFonts = runBatch(batchRuns()[0], "offscreen", traceFontConfiguration);
    EXPECT_NE(withFonts.texts.at("<stdout>").find("config"), std::string::npos);
}

// The standard pictures of title bars and dock buttons are read through the image readers, each a
// plugin of the installation; a batch run's windows need none of them.
TEST(BatchPlatform, ABatchRunLoadsNoImageReader)
{
    const std::map<QString, QString> tracePlugins{{"QT_DEBUG_PLUGINS", "1"}};
    for (const QString& platform : {QString(), QString("offscreen")}) {
        SCOPED_TRACE(platform.toStdString());
        const RunOutputs r = runBatch(batchRuns()[0], platform, tracePlugins);
        EXPECT_EQ(r.exitCode, 1);
        // The trace is on: the platform plugin was looked up.
        EXPECT_NE(r.texts.at("<stderr>").find("platforms"), std::string::npos);
        EXPECT_EQ(r.texts.at("<stderr>").find("imageformats"), std::string::npos);
    }
}

} // namespace
