/*
 * Binds each element kind handled here to the node classes that represent it, through function
 * pointers made from the shared maker templates. The factory can then build these nodes without
 * naming their classes.
 */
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
#include "gemdi/nodes/ZVNodeMakers.h"

// Calling this again installs the same functions once more.
void registerElementKindNodes()
{
    // Projects receive a pair maker only, while the four other kinds also get one for elements
    // present on a single side.
    IZVFactory::installNodeMakers(ZVNodeKind::Project, makePairNode<IZVProjectDouble>, nullptr);
    IZVFactory::installNodeMakers(ZVNodeKind::Subsystem, makePairNode<IZVSubsystemDouble>, makeSingleNode<IZVSubsystemSingle>);
    IZVFactory::installNodeMakers(ZVNodeKind::Component, makePairNode<IZVComponentDouble>, makeSingleNode<IZVComponentSingle>);
    IZVFactory::installNodeMakers(ZVNodeKind::Configuration, makePairNode<IZVConfigurationDouble>,
                                  makeSingleNode<IZVConfigurationSingle>);
    IZVFactory::installNodeMakers(ZVNodeKind::Type, makePairNode<IZVTypeDouble>, makeSingleNode<IZVTypeSingle>);
}
