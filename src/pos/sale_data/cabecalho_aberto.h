#pragma once

// The open sale's header: what the sale screen, the imports and the closing hub set beside the items and
// the payments (seller, plans, till, price table, totals, change, texts, the intermediary), and the
// recording writes into the sale's header, its payments and its postings. A field no one set reads 0 or "".

#include <QString>

#include "platform/core/currency.h"

namespace tavil::pos {

using platform::Currency;

// A value moved through the customer's digital wallet with the CPF it belongs to.
struct TCarteiraAberta
{
    QString cpf; // as typed (up to 14 characters)
    Currency valor;

    bool operator==(const TCarteiraAberta &) const = default;
};

struct TCabecalhoVendaAberta
{
    // The widths of the header's texts; a writer whose source can be wider cuts to them.
    static constexpr int kTamanhoInformacao = 500; // informacaoComplementar, informacaoFixa
    static constexpr int kTamanhoCpfCarteira = 14;

    int idVendedor = 0;     // ID_VENDEDOR: the seller chosen or brought by an import; 0: none
    int idParcelamento = 0; // ID_PARCELA: the term payment's plan, set when the closing takes its amounts
    int idParcelaPrazo = 0; // ID_PARCELA_PRAZO: the term plan an imported document brought; 0: none
    int idNFVenda = 0;      // ID_NFVENDA: once recorded (a reopened sale, a contingency's second run); 0: new
    int pagamentosA2 = 0;   // A2NUMPAG: the payment rows the register counts, advanced by the recording
    int pagamentosA2Apagados = 0; // A2NUMPAGDEL: the reopened sale's payment rows the register counted
    int idPdv = 0;                // ID_PDV: the till; 0: not set yet (the closing sets it)
    int idIntermediador = 0;      // ID_INTERMED: the marketplace intermediary; 0: none
    int idTabelaPreco = 0;        // ID_TAB_PRECO: the price table; 0: none
    int indicadorPresenca = 0;    // IND_PRES: 4 delivery at home; otherwise at the counter

    Currency troco;             // VLR_TROCO: the change given
    Currency acrescimo;         // VLR_ACRES: the additions an imported pre-sale brought
    Currency frete;             // TOTAL_FRETE
    Currency seguro;            // TOTAL_SEGURO
    Currency despesas;          // TOTAL_DESPESAS
    Currency desconto;          // TOTAL_DESC: the header's discount, spread over the items when recorded
    Currency subtotal;          // SUBTOTAL: the items less their own discounts
    Currency descontoAtacado;   // DESC_ATACADO: what the wholesale prices took off the subtotal
    Currency jurosParcelamento; // VLR_JUROS_PARCELAMENTO: the instalment interest added to the subtotal

    TCarteiraAberta trocoCarteira;    // TROCOSIMPLES_*: the change deposited into the customer's wallet
    TCarteiraAberta cobrancaCarteira; // TROCOSIMPLES_COBRANCA_*: a charge the wallet paid

    QString informacaoComplementar; // INFCPL: the cashier's and the imports' text for the document
    QString informacaoFixa;         // INF_COMP_FIXA: the fixed text of the hub's setting
    double descontoPromocoes = 0;   // DESC_SCANNTECH: the promotions' discount computed at the closing
    QString subtraiIcmsDesonerado;  // SUBTRAI_ICMS_DESON: "N" the waived ICMS stays in the total; "": the
                                    // parameter decides
    QString indicadorIntermediador; // IND_INTERMED: "1" through an intermediary, "0" not; "": not told

    bool operator==(const TCabecalhoVendaAberta &) const = default;
};

} // namespace tavil::pos
