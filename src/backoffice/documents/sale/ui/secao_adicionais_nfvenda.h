#pragma once

#include <QObject>

class QPlainTextEdit;
class QWidget;

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The additional data section of the sale window ("Dados adicionais"): the fixed complementary information
// and the one edited for this invoice (where a nature's observation is appended), written to the header as
// typed.
class TSecaoAdicionaisNFVenda : public QObject
{
public:
    TSecaoAdicionaisNFVenda(TFormNFVenda &janela, QWidget *corpo);

    // The header's texts in the editors (an editor already showing its text is left as it is).
    void MostraAdicionais();

    QPlainTextEdit *dbredtINF_COMP_FIXA = nullptr, *dbredtINF_COMP_EDIT = nullptr;

private:
    TFormNFVenda &m_janela;
};

} // namespace tavil::backoffice::sale
