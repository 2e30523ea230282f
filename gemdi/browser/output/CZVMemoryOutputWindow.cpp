/*
 * Stores appended text as runs of one colour and keeps their total length beside them, which the
 * base class reads before each append to apply its limit.
 */
#include "gemdi/browser/output/CZVMemoryOutputWindow.h"

CZVMemoryOutputWindow::CZVMemoryOutputWindow(enumZVOutpuWindow kind, std::size_t textLimit)
    : CZVOutputWindowCore(kind, textLimit)
{
    // Called here and not in the base constructor, where the virtual CopyTextFrom would not yet
    // reach this class.
    CopyFromFirstPeer();
}

void CZVMemoryOutputWindow::AppendText(const std::string& normalized, std::uint32_t colour)
{
    // Neighbours of one colour share a piece.
    if (!m_pieces.empty() && m_pieces.back().colour == colour)
        m_pieces.back().text += normalized;
    else
        m_pieces.push_back({normalized, colour});
    m_length += normalized.size();
}

void CZVMemoryOutputWindow::ClearText()
{
    m_pieces.clear();
    m_length = 0;
}

bool CZVMemoryOutputWindow::CopyTextFrom(CZVOutputWindowCore& peer)
{
    auto* memory = dynamic_cast<CZVMemoryOutputWindow*>(&peer);
    if (!memory) return false;
    m_pieces = memory->m_pieces;
    m_length = memory->m_length;
    return true;
}

std::string CZVMemoryOutputWindow::Text() const
{
    std::string text;
    // The LF is looked for within the same piece only; a lone CR stays in the result.
    for (const Piece& piece : m_pieces)
        for (std::size_t i = 0; i < piece.text.size(); ++i)
            if (!(piece.text[i] == '\r' && i + 1 < piece.text.size() && piece.text[i + 1] == '\n'))
                text.push_back(piece.text[i]);
    return text;
}
