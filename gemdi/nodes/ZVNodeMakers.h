/*
 * Turns a node class into plain factory functions whose results the caller owns; T must derive
 * from IZVTreeNode and offer the constructor that matches the arguments.
 */
#pragma once
// Makers of node classes for IZVFactory::installNodeMakers.
#include <cstdint>
#include <memory>

class IDObject;
class IZVTreeNode;

template <class T>
std::unique_ptr<IZVTreeNode> makePairNode(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base)
{
    return std::make_unique<T>(left, right, parent, base);
}

template <class T>
std::unique_ptr<IZVTreeNode> makeSingleNode(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base)
{
    return std::make_unique<T>(element, side, parent, base);
}
