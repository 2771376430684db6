#pragma once

#include "backoffice/documents/sale/model/impostos_nfvenda.h"
#include "shared/routines/taxes/uf_destino_partilha.h"
#include "shared/routines/text/text_layout.h"

// The sale invoice's tax and total computation on plain rows (what TFormNFVenda.CalculaImpostos does on its
// datasets): every tax of every line, the sharing (DIFAL) of the line, the header totals as sums of the
// lines, the notes of the additional information and the messages as notices. Nothing here reads the
// database: the context comes loaded.
namespace tavil::backoffice::sale {

// The state an interstate sale's goods go to (the customer's, or the delivery's in another state).
using shared::UFDestinoPartilha;

class TCalculoImpostosNFVenda
{
public:
    explicit TCalculoImpostosNFVenda(const TContextoImpostos &contexto) : m_ctx(contexto) {}

    // The whole run; with bCamposImpostosManual set, the manual recomputation instead. `numItemAtual` is the
    // line current when the run starts (its ISS is the default ISS rate).
    TResultadoImpostos CalculaImpostos(std::vector<TLinhaImpostos> linhas, TCabecalhoImpostos cabecalho,
                                       TEstadoImpostos estado, int numItemAtual = 0) const;

    // The recomputation of an invoice whose ICMS, ST and IPI are typed: summed, not computed.
    TResultadoImpostos CalculaImpostosManuais(std::vector<TLinhaImpostos> linhas,
                                              TCabecalhoImpostos cabecalho, TEstadoImpostos estado) const;

    // A product (true) or a service line: ID_TIPO_ITEM other than 9, or the product's type when empty
    // (false when the product is unknown).
    bool ItemNaoEhServico(const TLinhaImpostos &linha) const;

    // The internal FCP and the interstate sharing (DIFAL) apply to the invoice.
    bool AplicaFCPInterno(const TCabecalhoImpostos &cabecalho) const;
    bool AplicaPartilhaICMS(const TCabecalhoImpostos &cabecalho, const TEstadoImpostos &estado) const;
    // The state the sharing goes to (UFDestinoPartilha of the issuer, the customer and the invoice).
    QString UFDestinoPartilha(const TEstadoImpostos &estado) const;

    // The sharing values of one product line (columns of TB_NFV_ITEM_ICMS_PARTILHA) when the sharing
    // applies; PARTILHA "S" when the save writes its row.
    void CalculaPartilhaICMS(TLinhaImpostos &linha, const TCabecalhoImpostos &cabecalho,
                             const TEstadoImpostos &estado) const;

private:
    const TContextoImpostos &m_ctx;
};

// The destination's share of NFE-RATEIOICMS ("80X20" -> 80; "0X100", which names no split, -> 100, the
// share the authority takes; 0 without "X" or a number).
Currency PercentualPartilhaDestino(const QString &rateio);

// Notes of the fixed additional information (shared with the purchase invoice).
using shared::SubstituiLinhaNota;

} // namespace tavil::backoffice::sale
