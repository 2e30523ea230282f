#include "gemdi/nodes/ZVElementKindNodes.h"

#include <memory>

#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/nodes/IZVComponentDouble.h"
#include "gemdi/nodes/IZVComponentSingle.h"
#include "gemdi/nodes/IZVConfigurationDouble.h"
#include "gemdi/nodes/IZVConfigurationSingle.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "gemdi/nodes/IZVSubsystemDouble.h"
#include "gemdi/nodes/IZVSubsystemSingle.h"
#include "gemdi/nodes/IZVTypeDouble.h"
#include "gemdi/nodes/IZVTypeSingle.h"

namespace {
template <class T>
std::unique_ptr<IZVTreeNode> makePair(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base)
{
    return std::make_unique<T>(left, right, parent, base);
}

template <class T>
std::unique_ptr<IZVTreeNode> makeSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base)
{
    return std::make_unique<T>(element, side, parent, base);
}
} // namespace

void registerElementKindNodes()
{
    IZVFactory::installNodeMakers(ZVNodeKind::Project, makePair<IZVProjectDouble>, nullptr);
    IZVFactory::installNodeMakers(ZVNodeKind::Subsystem, makePair<IZVSubsystemDouble>, makeSingle<IZVSubsystemSingle>);
    IZVFactory::installNodeMakers(ZVNodeKind::Component, makePair<IZVComponentDouble>, makeSingle<IZVComponentSingle>);
    IZVFactory::installNodeMakers(ZVNodeKind::Configuration, makePair<IZVConfigurationDouble>,
                                  makeSingle<IZVConfigurationSingle>);
    IZVFactory::installNodeMakers(ZVNodeKind::Type, makePair<IZVTypeDouble>, makeSingle<IZVTypeSingle>);
}
