// The real program on the session bus, called from outside with gdbus: the application, comparison,
// node, attribute and collection objects over a three-way comparison, errors as HRESULT-named bus
// errors, the name's queue, and introspection against the installed XML.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "tests/app/automation/BusProgram.h"

namespace {

// gdbus reports a refused call by its D-Bus error name; the tests compare that whole name, so a
// general failure and a bad argument stay apart.
const QString kFail = "org.quillane.ZeltaVine.Error.E_FAIL";
const QString kInvalidArg = "org.quillane.ZeltaVine.Error.E_INVALIDARG";

// The methods of the interfaces in an introspection text: "interface.method(in s key,out o values)".
QStringList methods(const QString& xml)
{
    // An entry is built as "interface.method:" followed by "direction type name," for each
    // argument, for example ":in s key,out o values,". Entries are compared as whole strings, so a
    // changed direction, type, name or order of arguments shows as a different method.
    QStringList found;
    QXmlStreamReader reader(xml);
    QString interface, method;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const auto a = reader.attributes();
        if (reader.name() == u"interface") interface = a.value("name").toString();
        // interface keeps its value until the next interface element, so this also skips the
        // methods and arguments inside the standard D-Bus interfaces.
        if (!interface.startsWith("org.quillane.")) continue;
        if (reader.name() == u"method") found << interface + "." + a.value("name").toString() + ":";
        // An argument is joined to the method found last, which relies on the argument elements
        // following their method's start.
        if (reader.name() == u"arg")
            found.last() += a.value("direction").toString() + " " + a.value("type").toString() + " " +
                            a.value("name").toString() + ",";
    }
    return found;
}

// Blocks until gdbus ends, at most 30 seconds. Without output the text is empty, methods() finds
// nothing in it, and the comparison with the installed XML reports what is lacking.
QString introspect(const QString& path)
{
    QProcess p;
    p.start("gdbus", {"introspect", "--xml", "--session", "--dest", "org.quillane.ZeltaVine", "--object-path", path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One program with one three-way comparison serves the whole suite, since each test only reads
// from it. The helpers are static and ask over the bus at every use; nodes and collections are
// known to the tests by their object paths alone.
class AutomationBus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        BusProgram::Application();
        s_home = new QTemporaryDir;
        s_program = new BusProgram(*s_home);
        ASSERT_TRUE(s_program->Start({"-xcompare", "-recursive", "-base", BusProgram::Fixture("base"),
                                      BusProgram::Fixture("left"), BusProgram::Fixture("right")}));
    }
    static void TearDownTestSuite()
    {
        // The program goes before the temporary home folder it was given.
        delete s_program;
        s_program = nullptr;
        delete s_home;
        s_home = nullptr;
    }

    static GdbusResult call(const QString& path, const QString& method, const QStringList& args = {})
    {
        return BusProgram::Call(path, method, args);
    }
    static QString root() { return call("/Comparison", "IZVComparison.get_RootNode").text(); }
    static QString child(const QString& path, const QString& name) { return BusProgram::Child(path, name); }
    // Walks down from the root by name, so each use costs several gdbus calls; tests that need the
    // node often keep its path.
    static QString coupon() { return child(child(root(), "Shop"), "Coupon"); }
    static QString attribute(const QString& node, const QString& name)
    {
        // get_Attributes answers the path of a collection, whose items are then searched for the
        // one with this name.
        return BusProgram::ItemNamed(call(node, "IZVNode.get_Attributes").text(), "IZVAttribute.get_Name", name);
    }

    static inline QTemporaryDir* s_home = nullptr;
    static inline BusProgram* s_program = nullptr;
};

// The comparison is one object: asking for it twice must give the same path. The reserved members
// are part of the interface and have to answer as well.
TEST_F(AutomationBus, TheApplicationGivesOneComparisonWithItsFiles)
{
    const GdbusResult first = call("/Application", "IZVApplication.get_Comparison");
    const GdbusResult second = call("/Application", "IZVApplication.get_Comparison");
    ASSERT_TRUE(first.ok) << first.err.toStdString();
    EXPECT_EQ(first.text(), "/Comparison");
    EXPECT_EQ(second.text(), first.text());
    EXPECT_EQ(call("/Comparison", "IZVComparison.get_IsBaseAware").number(), 1);
    EXPECT_EQ(call("/Comparison", "IZVComparison.get_Reserved1").number(), 1);
    EXPECT_TRUE(call("/Comparison", "IZVComparison.Reserved2").ok);
    EXPECT_TRUE(call("/Comparison", "IZVComparison.get_LeftFile").text().endsWith("Model.zvp"));
    // Either setting is accepted; what counts is that the answer is a plain 0 or 1.
    const int ignore = call("/Comparison", "IZVComparison.get_IgnoreGraphicalDifferences").number();
    EXPECT_TRUE(ignore == 0 || ignore == 1) << ignore;
    EXPECT_FALSE(call("/Application", "IZVApplication.get_BuildNumber").text().isEmpty());
}

TEST_F(AutomationBus, NodesChildrenAndFullPaths)
{
    const QString rootNode = root();
    ASSERT_FALSE(rootNode.isEmpty());
    EXPECT_EQ(call(rootNode, "IZVNode.get_Name").text(), "Model");
    // The full path names the ancestors without the node itself: empty for the root, "Model::Shop"
    // for Coupon below.
    EXPECT_EQ(call(rootNode, "IZVNode.get_FullPath").text(), "");
    EXPECT_EQ(call(rootNode, "IZVNode.get_HasDifferences").number(), 1);
    const QString shop = child(rootNode, "Shop");
    const QString node = child(shop, "Coupon");
    ASSERT_FALSE(node.isEmpty());
    EXPECT_EQ(call(node, "IZVNode.get_FullPath").text(), "Model::Shop");
    EXPECT_EQ(call(node, "IZVNode.get_TypeName").text(), "Class");
    EXPECT_EQ(call(node, "IZVNode.get_DiffStatus").text(), "Item was deleted on the left and modified on the right");
    EXPECT_EQ(call(node, "IZVNode.get_IsConflict").number(), 1);
    // Order stands beside Coupon under Shop, which shows that the conflict mark belongs to the
    // single node and not to its parent.
    EXPECT_EQ(call(child(shop, "Order"), "IZVNode.get_IsConflict").number(), 0);
    // Coupon is a class; asking it this is answered with an error and not with 0.
    EXPECT_EQ(call(node, "IZVNode.IsDiagram").errorName(), kFail);
    // A second root keeps the node objects a client holds.
    EXPECT_EQ(root(), rootNode);
    // node was fetched before root() was asked again; its path must still lead to the same object.
    EXPECT_EQ(call(node, "IZVNode.get_Name").text(), "Coupon");
}

TEST_F(AutomationBus, CollectionsAnswerTheirIndexRangeAndForms)
{
    const QString children = call(root(), "IZVNode.get_Children").text();
    const int count = call(children, "IZVCollection.get_Count").number();
    ASSERT_EQ(count, 1);
    // Indexes run from 0 to count - 1. With a count of 1 the values tried are -1 and 1, the
    // nearest ones outside on either side.
    for (const QString& index : {QString("-1"), QString::number(count)}) {
        const GdbusResult r = call(children, "IZVCollection.get_Item", {index});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorName(), kInvalidArg) << index.toStdString() << " " << r.err.toStdString();
    }
    // "@av []" is how gdbus prints an empty array of variants. This collection of nodes gives no
    // members here although its count is 1, while the collection of texts below gives all of its
    // own.
    EXPECT_EQ(call(children, "IZVCollection.get_Items").out, "(<@av []>,)");
    const QString columns = call(coupon(), "IZVNode.GetColumnValues", {"name"}).text();
    // The whole text is compared, which fixes the number of the attribute rows and their order;
    // the value columns in the next test follow the same rows.
    EXPECT_EQ(call(columns, "IZVCollection.get_Items").out, "(<[<'name'>, <'description'>, <'id'>, <'fileName'>, <'persistAs'>]>,)");
}

// The key picks the column, and the answer is a collection with one text for each attribute row.
// Descriptions come as plain text here; the stored RTF is seen through the attribute objects.
TEST_F(AutomationBus, ColumnValuesByKeyWithPlainDescriptions)
{
    const QString node = coupon();
    const GdbusResult right = call(node, "IZVNode.GetColumnValues", {"RightValue"});
    ASSERT_TRUE(right.ok) << right.err.toStdString();
    // Only the first two rows, name and description, are fixed; the rest of the values is left
    // open.
    EXPECT_TRUE(call(right.text(), "IZVCollection.get_Items").out.startsWith("(<[<'Coupon'>, <'A discount'>, "));
    const GdbusResult left = call(node, "IZVNode.GetColumnValues", {"LeftValue"});
    EXPECT_TRUE(left.ok) << left.err.toStdString();
    // Coupon was deleted on the left, yet its left column keeps five entries, one for each of the
    // five attribute names.
    EXPECT_EQ(call(left.text(), "IZVCollection.get_Count").number(), 5);
    EXPECT_EQ(call(right.text(), "IZVCollection.get_Item", {"0"}).out, "(<'Coupon'>,)");
    // "value" is close to real keys but is none: an unknown key is a failure, not an empty
    // collection.
    const GdbusResult wrong = call(node, "IZVNode.GetColumnValues", {"value"});
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.errorName(), kFail);
    const QString status = call(node, "IZVNode.GetColumnValues", {"diffstatus"}).text();
    EXPECT_TRUE(call(status, "IZVCollection.get_Items").out.contains("Item was deleted on the left and modified on the right"));
}

TEST_F(AutomationBus, AttributesGiveTheStoredTextsAndStatuses)
{
    const QString description = attribute(coupon(), "description");
    ASSERT_FALSE(description.isEmpty());
    // gdbus prints a backslash inside a string as two, and the C++ literal doubles each again:
    // four here stand for one in the stored text.
    EXPECT_EQ(call(description, "IZVAttribute.get_RightValue").text(), "{\\\\rtf1 A \\\\b discount\\\\b0}");
    EXPECT_EQ(call(description, "IZVAttribute.get_BaseValue").text(), "");
    EXPECT_EQ(call(description, "IZVAttribute.get_DiffStatus").text(),
              "Item was deleted on the left and modified on the right");
    EXPECT_EQ(call(description, "IZVAttribute.get_MergeStatus").text(), "No merge decision");
    // An index outside the row's arrays.
    const QString outside = description.left(description.lastIndexOf('/')) + "/99";
    // The last part of the path, the row's index, is replaced by 99. The object path is still
    // accepted and the call itself fails, unlike the unknown path "/Nothing" in a later test.
    EXPECT_EQ(call(outside, "IZVAttribute.get_Name").errorName(), kFail);
}

// Checks both directions: what the bus offers must stand in the XML, and what the XML promises
// must be offered by one of the objects asked.
TEST_F(AutomationBus, IntrospectionMatchesTheInstalledXml)
{
    // The XML is expected in the same folder as the program.
    QFile installed(QFileInfo(BusProgram::Exe()).absolutePath() + "/org.quillane.ZeltaVine.xml");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    const QStringList expected = methods(QString::fromUtf8(installed.readAll()));
    const QString node = coupon();
    QStringList seen;
    // Application, comparison, node, attribute and collection are each asked once; methods found
    // twice do no harm, as only membership is tested.
    for (const QString& path : {QString("/Application"), QString("/Comparison"), node, node + "/Attribute/0",
                                node + "/Children"})
        seen << methods(introspect(path));
    for (const QString& m : seen) EXPECT_TRUE(expected.contains(m)) << m.toStdString();
    for (const QString& m : expected)
        if (!m.contains("IZVDiagramNode")) {
            EXPECT_TRUE(seen.contains(m)) << m.toStdString();
        }
}

// An unknown method on a real object and a call on an unknown path must be told apart by their
// standard D-Bus errors.
TEST_F(AutomationBus, AnUnknownMethodOrWrongArgumentsAreBusErrors)
{
    EXPECT_EQ(call("/Application", "IZVApplication.NoSuchThing").errorName(), "org.freedesktop.DBus.Error.UnknownMethod");
    EXPECT_EQ(call("/Nothing", "IZVApplication.get_Comparison").errorName(), "org.freedesktop.DBus.Error.UnknownObject");
}

// An interactive first start without QLROOT: no box waits before the window, and the program is on the
// bus within seconds.
TEST(AutomationBusFirstStart, WithoutQLROOTTheProgramReachesTheBusWithinSeconds)
{
    BusProgram::Application();
    QTemporaryDir home;
    BusProgram program(home);
    program.SetRootGiven(false);
    QElapsedTimer clock;
    // Started before the program, so the limit at the end covers launch, taking the name and the
    // introspection together. Each wait alone may use up to 10 seconds, but their sum must stay
    // below that too.
    clock.start();
    ASSERT_TRUE(program.Start({"-xcompare", "-recursive", "-base", BusProgram::Fixture("base"),
                               BusProgram::Fixture("left"), BusProgram::Fixture("right")},
                              false));
    ASSERT_TRUE(BusProgram::WaitForNameOwner(true, 10000));
    QProcess gdbus;
    gdbus.start("gdbus", {"introspect", "--session", "--dest", "org.quillane.ZeltaVine", "--object-path", "/"});
    ASSERT_TRUE(gdbus.waitForFinished(10000));
    EXPECT_EQ(gdbus.exitCode(), 0);
    EXPECT_TRUE(gdbus.readAllStandardOutput().contains("interface")) << "introspection answers";
    EXPECT_LT(clock.elapsed(), 10000);
    program.Stop();
}

// A second instance waits in the name's queue; when the first exits it owns the name.
TEST(AutomationBusQueue, ASecondInstanceTakesTheNameWhenTheFirstExits)
{
    BusProgram::Application();
    QTemporaryDir home;
    BusProgram first(home), second(home);
    ASSERT_TRUE(first.Start({}));
    // The owner is the unique bus name of the first program's connection, which tells the two
    // instances apart later.
    const QString firstOwner = BusProgram::NameOwner();
    ASSERT_TRUE(second.Start({}, false));
    // Gives the second program time to ask for the name. An unchanged owner and a process still
    // running then show that it waits and neither took the name nor gave up.
    QThread::msleep(1500);
    EXPECT_EQ(BusProgram::NameOwner(), firstOwner);
    EXPECT_EQ(second.Process()->state(), QProcess::Running);
    // No comparison open: E_FAIL, from the first.
    EXPECT_EQ(BusProgram::Call("/Application", "IZVApplication.get_Comparison").errorName(), kFail);
    first.Stop();
    ASSERT_TRUE(BusProgram::WaitForNameOwner(true));
    // The change of owner may show late, so it is polled every 50 ms for at most 10 seconds.
    QDeadlineTimer deadline(10000);
    while (BusProgram::NameOwner() == firstOwner && !deadline.hasExpired()) QThread::msleep(50);
    EXPECT_NE(BusProgram::NameOwner(), firstOwner);
    // A name without an owner also differs from firstOwner, so the check above would not be enough
    // alone.
    EXPECT_FALSE(BusProgram::NameOwner().isEmpty());
}

} // namespace
