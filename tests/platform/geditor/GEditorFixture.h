#pragma once
// Charts for the editor's tests: a class diagram (boxes A with a compartment and B, an arrow from A
// to B) and a sequence diagram (lifelines "buyer" and "order", message "place"), and a view-library
// helper that keeps the view registry.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <memory>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "tests/support/ModelBuilder.h"

namespace getest {

class RegistryHelper : public CVWMainFrmInterface {
public:
    CDocument* GetFirstDocument() override { return nullptr; }
    CView* GetActiveView() const override { return nullptr; }
    void CloseChartViews(CGIChart*) override {}
    QStatusBar* GetStatusBar() override { return nullptr; }
    void SetStatusText(std::string_view) override {}
    void SetStatusPane1Text(std::string_view) override {}
    QToolBar* GetStatechartToolbar() override { return nullptr; }
    QToolBar* GetActivityToolbar() override { return nullptr; }
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;

    ModelBuilder builder;
    IClass* classA = nullptr;
    IClass* classB = nullptr;
    IDiagram* diagram = nullptr;
    CGIClassChart* chart = nullptr;
    CGIClass* boxA = nullptr;
    CGIClass* boxB = nullptr;
    CGIArrow* arrow = nullptr;
    IMSC* sequence = nullptr;
    CGIMscChart* sequenceChart = nullptr;
    CGIMscColumnCR* buyerLine = nullptr;
    CGIMscColumnCR* orderLine = nullptr;
    std::unique_ptr<RegistryHelper> registry;
};

// Pixels of the image close to the colour (each channel within 40).
int pixelsNear(const QImage& image, const QRect& area, QColor colour);

} // namespace getest
