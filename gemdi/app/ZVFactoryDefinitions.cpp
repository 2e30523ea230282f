#include "gemdi/app/ZVFactoryDefinitions.h"

#include <memory>

#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"

namespace {

using T = IProperty::Type;

// Colours are "r,g,b". The report, merge-log and report-generator texts have empty defaults until
// their writers define them here.
constexpr SZVFactoryDefinition kDefinitions[] = {
    {"Colors", "UseDefault", T::Bool, "False", ""},
    {"Colors", "ReportHeaderColor", T::Color, "0,0,0", ""},
    {"Colors", "ReportFooterColor", T::Color, "0,0,0", ""},
    {"Colors", "NestedDiffColor", T::Color, "153,153,153", ""},
    {"Colors", "GraphicNestedStateDiffColor", T::Color, "232,0,232", ""},
    {"Colors", "NoDiffColor", T::Color, "0,0,0", ""},
    {"Colors", "RightOnlyColor", T::Color, "0,128,64", ""},
    {"Colors", "LeftOnlyColor", T::Color, "0,0,255", ""},
    {"Colors", "DiffColor", T::Color, "255,0,0", ""},
    {"DiffReport", "PrintLineNumbers", T::Bool, "False", ""},
    {"DiffReport", "PrintNoDiffLines", T::Bool, "False", ""},
    {"DiffReport", "PrintSubDiffs", T::Bool, "False", ""},
    {"DiagramViews", "BlinkWalkingThroughDiffs", T::Bool, "True", ""},
    {"DiagramViews", "SynchronizedScrolling", T::Bool, "False", ""},
    {"DiagramViews", "InheritedLineStyle", T::Enum, "Solid", "Solid,Dashed,Dotted,Dash_Dot,Dash_Dot_Dot"},
    {"Suppressions", "IgnoreGraphDiffs", T::Bool, "True", ""},
    {"Suppressions", "SuppressRenamePropagatedDiffs", T::Bool, "False", ""},
    {"General", "ShowZVMarksInBaseAwareMode", T::Bool, "False", ""},
    {"General", "ElementMatchRule", T::String, "", ""},
    {"General", "ScriboluxPath", T::File, "", ""},
    {"General", "ScriboluxTemplatesDir", T::File, "", ""},
    {"General", "Scrblxcmdline", T::String, "", ""},
    {"TextZeltaVine", "BaseAwareAutoMergeableAttributes", T::String, "", ""},
};

} // namespace

std::span<const SZVFactoryDefinition> ZVFactoryDefinitions::table() { return kDefinitions; }

void ZVFactoryDefinitions::install()
{
    for (const SZVFactoryDefinition& d : kDefinitions)
        IProject::setFactoryProperty(IPN::ZeltaVine, d.section, d.key,
                                     std::make_unique<IProperty>(IProperty::definition(d.type, d.defaultValue,
                                                                                       d.enumValues)));
}

void ZVFactoryDefinitions::uninstall()
{
    for (const SZVFactoryDefinition& d : kDefinitions)
        IProject::setFactoryProperty(IPN::ZeltaVine, d.section, d.key, nullptr);
}
