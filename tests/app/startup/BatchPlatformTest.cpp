// The platform a batch run of the real program picks when none is named: no font configuration is
// read, and every output (exit code, messages, reports, logs, written units, profile) is the same as
// on the offscreen platform, which builds the font database.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

namespace {

// Everything a run leaves: its exit code and texts, and each file under its folder by path.
struct RunOutputs {
    int exitCode = -1;
    std::map<std::string, std::string> texts;
};

// The run's own folder in a text becomes "<run>"; the unique suffix of a temporary run folder
// is dropped.
std::string normalised(QByteArray text, const QString& folder)
{
    text.replace(folder.toUtf8(), "<run>");
    return QString::fromUtf8(text).replace(QRegularExpression("run-[A-Za-z0-9]{6}"), "run-X").toStdString();
}

// Runs the program in a fresh folder (start folder, profile, data, cache and temporary folder in
// it); platform empty: none named. extra: more environment.
RunOutputs runBatch(const QStringList& args, const QString& platform,
                    const std::map<QString, QString>& extra = {})
{
    RunOutputs outputs;
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkpath("start") || !QDir(dir.path()).mkpath("runtime")) {
        ADD_FAILURE() << "no run folder";
        return outputs;
    }
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("TMPDIR", dir.filePath("tmp"));
    QDir(dir.path()).mkpath("tmp");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        env.remove("QT_QPA_PLATFORM");
    else
        env.insert("QT_QPA_PLATFORM", platform);
    for (const auto& [name, value] : extra) env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.filePath("start"));
    p.start(QString::fromUtf8(ZV_EXE), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "timed out";
        return outputs;
    }
    outputs.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    outputs.texts["<stdout>"] = normalised(p.readAllStandardOutput(), dir.path());
    outputs.texts["<stderr>"] = normalised(p.readAllStandardError(), dir.path());
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        outputs.texts[normalised(path.toUtf8(), dir.path())] = normalised(bytes, dir.path());
    }
    return outputs;
}

QString example(const char* side, const char* file)
{
    return QString::fromUtf8(ZV_EXAMPLES) + "/shop/" + side + "/" + file;
}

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

} // namespace
