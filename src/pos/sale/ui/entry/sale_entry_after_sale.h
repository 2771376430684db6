#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "pos/sale/closing/sequence/sale_closing_sequence.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TNFCe;
namespace fechamento {
class TFormFechamentoPagamento;
struct TDadosEnvio;
}

// The after-sale actions that follow the receipt and the gift receipt of an issued sale, in their order:
// the document sent by WhatsApp or SMS, by e-mail and by the messenger as the customer dialog asked, then
// the promissory note of a term sale when the instalment dialog asked for it; all of them after the TEF
// confirmation. Each reads the hub when it runs (the instalment dialog of the confirmation itself may set
// the note), so the list is built before.
struct TContextoPosVenda
{
    platform::db::Connection *conexao = nullptr;
    QString arquivoEstacao;
    QString tipoDocumento; // "NFCE" or "SAT"
    int idPdv = 0;
    std::function<std::unique_ptr<TNFCe>()> novaNFCe;
};

// Whether an issued NFC-e's receipt is printed: the station prints every receipt, or the customer dialog
// asked for it; in SC a receipt sent by no electronic means is printed.
bool ImprimeCupomNFCe(bool imprimeSempre, const fechamento::TDadosEnvio &envio, const QString &ufEmitente);

// Where an issued sale's receipt goes besides the station's printer: the acquirer's terminal (card mode
// "STONE", an NFC-e with a card payment, the station printing there: STONE_IMPRESSAO_POS) or the POS
// terminal (mode "DAXO" with DAXO_IMPRESSAO_POS "S").
struct TImpressaoNoTerminal
{
    bool stone = false, daxo = false;
};
TImpressaoNoTerminal ImpressaoNoTerminal(const QString &modoCartao, const QString &tipoDocumento, bool temCartao,
                                         bool imprimeDocStone, const QString &imprimeDaxo);

void AcrescentaAcoesPosVenda(std::vector<fechamento::TAcaoPosVenda> &acoes, fechamento::TFormFechamentoPagamento &hub,
                             TContextoPosVenda contexto);

} // namespace tavil::pos
