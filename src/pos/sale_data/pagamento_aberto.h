#pragma once

// The payment rows of the sale being closed at the till, and the advances its imported pre-sales were paid
// with: plain values with no database behind them. An open row is a payment as it will be recorded
// (`TPagamentoVendaPdv`: form, plan, amount, fiscal code and name, card data, TEF and PIX codes) with what
// only the closing keeps beside it: its place in the list, the TEF's receipts until the transaction is
// confirmed, the validator's, the QR and the wallet services' references.

#include <vector>

#include <QDate>
#include <QString>

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

// The TEF's answer kept on a card row until its transaction is confirmed or undone.
struct TTefPagamentoAberto
{
    QString portador;    // the network's name (TEFPORTADOR)
    QString finalizacao; // the transaction's closing code
    QString primeiraVia; // the receipts
    QString segundaVia;
    QString codigoTransacao; // "220" a credit card's pre-dated payment ...
    bool ultimoCartao = false;
    QString valorTotal; // the amount as the TEF wrote it
    QString data;
    QString hora;
    QString tipoTef;         // the TEF client that took it ("tefdial", "sitef")
    Currency descontoPremio; // the terminal's reward discount taken off the row

    bool operator==(const TTefPagamentoAberto &) const = default;
};

// Ceará's payment validator: the payment it gave the row and the card data it registered.
struct TVfpePagamentoAberto
{
    int idPagamento = 0; // its payment id (the local one, or the queue's)
    bool local = false;  // idPagamento is the local id
    int id = 0;          // the card data's registration; 0: not registered yet

    bool operator==(const TVfpePagamentoAberto &) const = default;
};

// A paid Mercado Pago or Bancryp QR payment: its operation id and what its record keeps (the Mercado Pago
// reference or the Bancryp address, the Bancryp payment id); the record is written again from the row
// when it is missing.
struct TQrPagamentoAberto
{
    QString idOperacao;
    QString referencia;
    qint64 idNumPag = 0;

    bool operator==(const TQrPagamentoAberto &) const = default;
};

// The ShiPay order taken for the row, with what its record keeps.
struct TShiPayPagamentoAberto
{
    QString idOrdem;
    QString status;
    QString qrCode;

    bool operator==(const TShiPayPagamentoAberto &) const = default;
};

// A payment row of the closing. `id` is the recorded row's ID_NUMPAG once the recording wrote it.
struct TPagamentoAberto : TPagamentoVendaPdv
{
    // The row's place: whole numbers in the order entered, an acquirer's split rows after theirs
    // (s + 0,1, s + 0,2 ...).
    Currency sequencia;
    int idControle = 0; // ties the row to its instalment list rows
    int dias = 0;       // days to the card's first instalment
    int idAdiantamento = 0;
    int parcelasCartao = 0;           // the card's number of instalments
    int idPortador = 0;               // the card's bearer account
    QString numeroPagamentoCartao;    // a split payment's own authorisation
    QString origem;                   // the document the row came with ("DAV<id>", "DAV-OS<id>")
    int pagamentoBancoFeito = 0;      // the bank's PIX order was paid (1)
    QString pedidoPixBanco;           // the bank's PIX order taken for the row
    bool cobrancaTrocoTomada = false; // the change-to-wallet charge of the row was taken
    TTefPagamentoAberto tef;
    TVfpePagamentoAberto vfpe;
    TQrPagamentoAberto qr;
    TShiPayPagamentoAberto shipay;

    // The card data, created empty on first write.
    TCartaoPagamentoVendaPdv &Cartao()
    {
        if (!cartao)
            cartao.emplace();
        return *cartao;
    }
    // The card data as read: empty when none was written.
    TCartaoPagamentoVendaPdv CartaoLido() const { return cartao.value_or(TCartaoPagamentoVendaPdv{}); }

    bool operator==(const TPagamentoAberto &) const = default;
};

// An advance a pre-sale was paid with (TB_PREVENDA_ADIANTAMENTO), taken into the sale's payments at the
// closing.
struct TAdiantamentoAberto : TPagamentoAberto
{
    int idPreVenda = 0;
    QString observacao;
    QDate debitoPreDatado; // a card's pre-dated debit; invalid: none

    bool operator==(const TAdiantamentoAberto &) const = default;
};

// The row's place in the list kept by sequence: after every row of a sequence not above its own (a row
// of an equal sequence goes after the rows already there). Answers its index.
int InserePagamento(std::vector<TPagamentoAberto> &pagamentos, TPagamentoAberto linha);
// The index of the first row of the form; -1: none.
int PagamentoDaForma(const std::vector<TPagamentoAberto> &pagamentos, int idForma);

} // namespace tavil::pos
