#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_cards.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::fechamento {
class TFormFechamentoPagamento;
}

namespace tavil::pos {

class TFormPrincipal;

// The station's card terminals for the closing's card step: the card chooser, the TEF form (TFormTEF),
// the POS form (typed, the acquirer's terminal or the POS-terminal server) and the Zoop terminal, over the
// hub `janela`. The hooks already set are kept.
void GanchosCartoesEstacao(fechamento::TGanchosCartoes &c, QWidget &janela, TFormPrincipal &tela,
                           platform::db::Connection &conexao, const std::function<int(QDialog &)> &executaModal);

// The hub's exit with TEF cards taken: the cards undone through the station's TEF.
void CancelaCartoesTEFDoHub(fechamento::TFormFechamentoPagamento &hub, fechamento::TGanchosCartoes c,
                            TFormPrincipal &tela, platform::db::Connection &conexao,
                            const std::function<int(QDialog &)> &executaModal);

} // namespace tavil::pos
