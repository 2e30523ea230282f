#pragma once
// An output window that keeps its text in memory as coloured pieces: the windowless runs (the
// benchmark, tests) and the model a shown window can be checked against.
#include <string>
#include <vector>

#include "gemdi/browser/output/CZVOutputWindowCore.h"

class CZVMemoryOutputWindow : public CZVOutputWindowCore {
public:
    struct Piece {
        std::string text;        // normalised (CR LF)
        std::uint32_t colour;
    };

    explicit CZVMemoryOutputWindow(enumZVOutpuWindow kind, std::size_t textLimit = ZVOutputKinds::DefaultTextLimit);

    std::size_t TextLength() const override { return m_length; }
    const std::vector<Piece>& Pieces() const { return m_pieces; }
    // The text with CR LF turned back into LF.
    std::string Text() const;

protected:
    void AppendText(const std::string& normalized, std::uint32_t colour) override;
    void ClearText() override;
    bool CopyTextFrom(CZVOutputWindowCore& peer) override;

private:
    std::vector<Piece> m_pieces;
    std::size_t m_length = 0;
};
