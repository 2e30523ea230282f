/*
 * Takes a text through normalisation and the limit to the class that shows it, then hands the raw
 * text to the registry for the peers and the log. The registry calls Append and Clear on the peers
 * too, and its mirroring flag keeps those calls from spreading again.
 */
#include "gemdi/browser/output/CZVOutputWindowCore.h"

#include "gemdi/browser/output/ZVOutputWindowRegistry.h"

CZVOutputWindowCore::CZVOutputWindowCore(enumZVOutpuWindow kind, std::size_t textLimit)
    : m_kind(kind), m_title(ZVOutputKinds::title(kind)), m_textLimit(textLimit)
{
    ZVOutputWindowRegistry::Add(this);
}

CZVOutputWindowCore::~CZVOutputWindowCore() { ZVOutputWindowRegistry::Remove(this); }

void CZVOutputWindowCore::AppendColoredText(const std::string& text, std::uint32_t colour)
{
    if (text.empty()) return;
    std::string normalized = ZVOutputKinds::normalizeLineEnds(text);
    // Added CRs count: with a limit of 100 and 95 held, "abcd\n" becomes 6 characters and
    // overflows. The notice then replaces both the old text and the new one.
    if (TextLength() + normalized.size() > m_textLimit) {
        ClearText();
        normalized = std::string(ZVOutputKinds::overflowNotice());
    }
    AppendText(normalized, colour);
}

void CZVOutputWindowCore::Append(const std::string& text, std::uint32_t colour)
{
    AppendColoredText(text, colour);
    if (ZVOutputWindowRegistry::IsMirroring()) ZVOutputWindowRegistry::MirrorAppend(this, text, colour);
}

void CZVOutputWindowCore::Clear()
{
    ClearText();
    if (ZVOutputWindowRegistry::IsMirroring()) ZVOutputWindowRegistry::MirrorClear(this);
}

void CZVOutputWindowCore::SetLogFile(const std::string& path)
{
    // After a failed open an earlier log file stays attached, so it receives this line too.
    if (!ZVOutputWindowRegistry::SetLogFile(m_kind, path))
        Append(ZVOutputKinds::failedLogFileText(path), ZVOutputKinds::FailureColour);
}

void CZVOutputWindowCore::CopyFromFirstPeer()
{
    if (!ZVOutputWindowRegistry::IsMirroring()) return;
    ZVOutputMirrorGuard guard;
    for (CZVOutputWindowCore* peer : ZVOutputWindowRegistry::Windows())
        if (peer != this && peer->GetKind() == m_kind && CopyTextFrom(*peer)) return;
}
