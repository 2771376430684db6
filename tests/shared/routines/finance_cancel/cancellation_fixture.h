#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "cashback_fixture.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::test {

// The cash-back test database with the documents, products, batches, serials and locations emptied, and
// what a cancellation needs: accounts 5 cash, 30 receivables, 22 sales cancelled, 76 customer advances, 75
// payables, 60 goods bought, bank account 1 on chart entry 40; CFOPs 5102 (sale), 1102 (purchase) and 1202
// (return), natures 1, 2 and 3 with them; products 10 and 11 with 100 in stock; batch 1 of product 10 with
// 50 and batch 2 of it empty; serial 1 of product 11; location 1 holding 20 of product 11; supplier 1
// (CNPJ 11.222.333/0001-81) and customer 3 with that CNPJ. The product record's location routine is
// installed.
//
// Sales of the model-1 form and purchases are recorded by the sale invoice's and the purchase's own saves
// (vendaGravada, compraGravada), their keys read back from what the saves gave. The till's NFC-e, the
// returns and the bare document rows (notaVenda, itemVenda, notaCompra, itemCompra, recebivel, pagamento)
// are still written here as those roads write them: the rows, the stock by CFOP, receivables and their
// receipts through the finance routines, store credit and cash-back.
class CancelamentoTest : public CashbackTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A sale: model, number, payment form, customer (0: none), emission date (empty: today).
    static void notaVenda(int id, const QString &modelo, int numero, int formaPagamento, int cliente,
                          const QDate &emissao = QDate());
    // A sale item of 5102 and its stock taken out.
    static void itemVenda(int item, int venda, int produto, const char *quantidade);
    // A line of a recorded sale: `quantidade` of product `produto` at `preco`, out of batch `lote`, with
    // serial `serial` and from location `local` (0: none).
    struct TLinhaVendida
    {
        int produto;
        const char *quantidade;
        const char *preco = "10";
        int lote = 0, serial = 0, local = 0;
    };
    // A sale of a printed form (model `modelo`, "1" or "2"), series 1, number `numero`, issued on `emissao`
    // (invalid: today), recorded by the sale invoice's save: its lines, to customer `cliente` (0: none),
    // billed in the instalments `parcelas` due 30 days apart (none: nothing billed); its key back (0 when
    // the save failed).
    static int vendaGravada(int numero, const std::vector<TLinhaVendida> &linhas, int cliente = 0,
                            const QStringList &parcelas = {}, const QString &modelo = QStringLiteral("1"),
                            const QDate &emissao = QDate());
    // The receivables a recorded sale's billing wrote, in order, and its lines' keys.
    static std::vector<int> recebiveisDaVenda(int venda);
    static std::vector<int> itensDaVenda(int venda);
    // A payment row of a point-of-sale sale (TB_NFVENDA_FMAPAGTO_NFCE).
    static void pagamento(int venda, int codigo, const char *valor);
    // A receivable of the sale with the reference of its kind ("NFVENDA", "NFCECREDITO"...) and instalment.
    static void recebivel(int id, int venda, const QString &origem, int parcela, const char *valor,
                          int cliente = 1);
    static void recebeDinheiro(int id, const char *valor);
    static void recebeBanco(int id, const char *valor);
    static void trocoComoCredito(int venda, const char *valor, int cliente = 1);

    // A purchase of supplier 1: model, number, nature, payment form.
    static void notaCompra(int id, const QString &modelo, int numero, int natureza, int formaPagamento);
    // A purchase item (CFOP of the nature) and its stock put in.
    static void itemCompra(int item, int compra, int produto, const char *quantidade,
                           const char *cfop = "1102");
    // A purchase of supplier 1 recorded by the purchase window's save (nature 2, CFOP 1102, model 55 number
    // `numero`): five of product 10 into batch 2 ("L2"), one of product 11 with the new serial "C2" into
    // location 1, paid at sight in cash (`valor`); its key back (0 when the save failed).
    static int compraGravada(int numero, const char *valor);

    static QString status(const QString &tabela, int id);
    // Stock, batches, serials, locations and the document rows of batches, serials and locations.
    static QStringList estoque();
    // Cash and bank balances, store credit, cash-back money and points and supplier credit.
    static QStringList dinheiro();
    // The rows of the cancellation-related tables, for comparing the whole database with a snapshot.
    static QStringList fotografia();
    static int auditorias(const QString &texto);
};

} // namespace tavil::test
