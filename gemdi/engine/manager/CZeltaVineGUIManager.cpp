#include "gemdi/engine/manager/CZeltaVineGUIManager.h"

#include "gemdi/engine/merge/CZeltaVineResultSave.h"
#include "gemdi/engine/manager/IZVGUIManagerHost.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "gemdi/engine/tree/ZVDecisionsAhead.h"
#include "platform/repository/QlSaveFlags.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlEnvVar.h"

#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

CZeltaVineGUIManager* g_instance = nullptr;

// String table ids of the side captions.
constexpr unsigned kLeft = 28060;
constexpr unsigned kRight = 28061;
constexpr unsigned kBase = 28062;

// "SetMergeModified" from the profile, read once per process; -1: not read yet. Emptied by
// CZeltaVineManager::resetProcessCaches.
int& setMergeModifiedSetting()
{
    static int value = -1;
    return value;
}

bool isSetMergeModifiedOn()
{
    int& value = setMergeModifiedSetting();
    if (value < 0) value = qlGetEnvVarBool(IPN::General, "SetMergeModified", false) ? 1 : 0;
    return value != 0;
}

std::string caption(std::string_view name, unsigned textId)
{
    const std::string_view text = ZVStringTable::get(textId);
    if (name.empty()) return std::string(text);
    std::string result(name);
    result += " '";
    result += text;
    result += '\'';
    return result;
}

// The two modified times of a named element, kept as its time-stamp attributes.
constexpr std::string_view kModifiedTimeWeak = "modifiedTimeWeak";
constexpr std::string_view kModifiedTimeStrong = "modifiedTimeStrong";

// Each time of the first element that has it, the newest of them; a time none has is removed.
void takeModifiedTimes(INObject& to, std::initializer_list<const IDObject*> from)
{
    for (std::string_view name : {kModifiedTimeWeak, kModifiedTimeStrong}) {
        const std::string* newest = nullptr;
        for (const IDObject* element : from)
            if (const std::string* time = element ? element->findAttr(name) : nullptr)
                if (!newest || *time > *newest) newest = time;
        if (newest)
            to.setAttr(name, *newest);
        else
            to.removeAttr(name);
    }
}

void stampModifiedNow(INObject& element)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32] = {};
    if (gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    element.setAttr(kModifiedTimeWeak, text);
    element.setAttr(kModifiedTimeStrong, text);
}

} // namespace

CZeltaVineGUIManager::CZeltaVineGUIManager(std::uint32_t mode) : CZeltaVineManager(mode)
{
    g_instance = this;
    setSideCaptions({}, {}, {});
}

CZeltaVineGUIManager::~CZeltaVineGUIManager()
{
    if (g_instance == this) g_instance = nullptr;
    m_primarySaver.reset();
    m_secondarySaver.reset();
}

CZeltaVineGUIManager* CZeltaVineGUIManager::instance() { return g_instance; }

void CZeltaVineGUIManager::resetProcessCaches() { setMergeModifiedSetting() = -1; }

void CZeltaVineGUIManager::reset()
{
    CZeltaVineManager::reset();
    m_leftUnits.clear();
    m_rightUnits.clear();
    m_mergedNodes.reset();
}

void CZeltaVineGUIManager::fixReferencesAfterLoad()
{
    m_mergedNodes.reset();
    // References are held by id and resolve in the merge project as they are, so only
    // the units' file names need a look.
    for (const auto* list : {&m_leftUnits, &m_rightUnits}) {
        for (IDObject* element : *list) {
            auto* unit = qlCast<IUnit>(element);
            if (unit && unit->getFileName().empty() && unit->hasFlag(UnitFlags::SavedUnit)) unit->setFileName({});
        }
    }
}

void CZeltaVineGUIManager::addUnit(bool left, IDObject* element)
{
    // A new merged element; read first, so that threads adding many do not all write the flag.
    if (!m_mergedNodesStale.load(std::memory_order_relaxed)) m_mergedNodesStale.store(true, std::memory_order_relaxed);
    // Only units need a look once merged (fixReferencesAfterLoad).
    if (!qlIsA<IUnit>(element)) return;
    const std::lock_guard lock(m_unitsMutex);
    (left ? m_leftUnits : m_rightUnits).push_back(element);
}

void CZeltaVineGUIManager::setMergeModified(bool modified)
{
    if (ZVDecisionsAhead::notesMergeModified(modified)) return;
    if (modified == m_mergeModified) return;
    m_mergeModified = modified;
    if (m_host) m_host->refreshAllViews();
}

void CZeltaVineGUIManager::addResultSaver(std::unique_ptr<CZeltaVineResultSave> saver)
{
    if (!m_primarySaver)
        m_primarySaver = std::move(saver);
    else if (!m_secondarySaver)
        m_secondarySaver = std::move(saver);
}

bool CZeltaVineGUIManager::saveMergeResult()
{
    if (!m_primarySaver || !m_primarySaver->Save()) return false;
    setMergeModified(false);
    return true;
}

bool CZeltaVineGUIManager::saveMergeResultToFile()
{
    CQlSaveMergeFromZVScope saving(isServerMode());
    CZeltaVineResultSave* saver = m_secondarySaver ? m_secondarySaver.get() : m_primarySaver.get();
    if (!saver || !saver->Save()) return false;
    setMergeModified(false);
    return true;
}

bool CZeltaVineGUIManager::isMergeBackSession() const { return m_primarySaver && m_primarySaver->isMergeBack(); }

bool CZeltaVineGUIManager::canSaveWithoutAsking() const
{
    return m_unitsCompare || isMergeBackSession() || !m_mergeFileName.empty();
}

void CZeltaVineGUIManager::setSideCaptions(std::string_view leftName, std::string_view rightName,
                                           std::string_view baseName)
{
    m_leftCaption = caption(leftName, kLeft);
    m_rightCaption = caption(rightName, kRight);
    m_baseCaption = caption(baseName, kBase);
}

IZVTreeNode* CZeltaVineGUIManager::findNodeOfElement(IZVTreeNode* node, const IDObject* element)
{
    if (!node) return nullptr;
    if (node->getMergedElement() == element) return node;
    // Depth first over the children built so far: a node whose children were never built
    // was never applied, so nothing below it holds a merged element.
    std::vector<std::pair<IZVTreeNode*, std::size_t>> stack{{node, 0}};
    while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        const auto& children = parent->getChildren();
        if (next == children.size()) {
            stack.pop_back();
            continue;
        }
        IZVTreeNode* child = children[next++].get();
        if (child->getMergedElement() == element) return child;
        stack.emplace_back(child, 0);
    }
    return nullptr;
}

IZVTreeNode* CZeltaVineGUIManager::findMergedNode(const IDObject* element)
{
    IZVTreeNode* root = getRoot();
    if (!root || !element) return findNodeOfElement(root, element);
    if (m_mergedNodesStale.exchange(false)) m_mergedNodes.reset();
    if (!m_mergedNodes) {
        // One walk in the order findNodeOfElement searches: the first node of an element wins.
        m_mergedNodes = std::make_unique<std::unordered_map<const IDObject*, IZVTreeNode*>>();
        std::vector<IZVTreeNode*> stack{root};
        while (!stack.empty()) {
            IZVTreeNode* node = stack.back();
            stack.pop_back();
            if (IDObject* merged = node->getMergedElement()) m_mergedNodes->try_emplace(merged, node);
            const auto& children = node->getChildren();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
        }
    }
    const auto it = m_mergedNodes->find(element);
    if (it == m_mergedNodes->end()) return nullptr;
    if (it->second->getMergedElement() == element) return it->second;
    m_mergedNodes.reset();  // out of date: search the tree itself
    return findNodeOfElement(root, element);
}

void CZeltaVineGUIManager::markMergedElementModified(IDObject* element)
{
    if (!element) return;
    auto* merged = dynamic_cast<INObject*>(element);
    if (!merged) return;
    if (isSetMergeModifiedOn()) {
        stampModifiedNow(*merged);
        return;
    }
    // A unit keeps the times of the side it is taken from when it equals it, else the newest
    // times of its sides: the same merge always writes the same files.
    IZVTreeNode* node = findMergedNode(element);
    if (!node) return;
    IDObject* left = node->getLeftElement();
    IDObject* right = node->getRightElement();
    if (node->isEqual(m_host && m_host->getIgnoreGraphDiffs()))
        takeModifiedTimes(*merged, {node->getMergeDecision() == enumZVMergeSide::TakeRight ? right : left});
    else
        takeModifiedTimes(*merged, {left, right, node->getBase().getObject()});
}
