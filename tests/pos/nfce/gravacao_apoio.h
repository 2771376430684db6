#pragma once

// What the recording tests share: the store's set-up on a database (series, parameters, register, products,
// batch, serial) and the sale being rung up, filled into the sale's recording as the sale screen and
// the closing hub fill them.

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/dados_venda_pdv.h"

#include <ostream>
#include <vector>

// Readable failures of texts and lists of texts (the text's printer is shared with other test headers).
#ifndef TAVIL_TEST_PRINTTO_QSTRING
#define TAVIL_TEST_PRINTTO_QSTRING
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{\n";
    for (const QString &s : l)
        *os << "  " << s.toStdString() << "\n";
    *os << "}";
}

namespace tavil::test::nfce {

using platform::Currency;
using pos::TGravacaoVenda;

void Executa(platform::db::Connection &c, const QString &sql);
QString Valor(platform::db::Connection &c, const QString &sql);
// Every row of a select as "a|b|c" lines (nulls as "<null>", NUMERIC without trailing zeros).
QStringList Linhas(platform::db::Connection &c, const QString &sql);
Currency Dinheiro(const char *texto);

// Every table a recorded sale writes, children first (the tests start from them empty).
QStringList TabelasDaVenda();

// The emitter, the series 1 of model 65 (next number `proxima`) and of model 59, production, registers 1
// ("F", open movement 1) and 2 ("D"), the chart accounts, three products with stock, batch 1 (10 units) and
// serial 1 ("A").
void PreparaLoja(platform::db::Connection &c, int proxima = 101);

// What an NFC-e of the store needs beyond the recording: the issuer's name and address, and the three
// products' tax registration (NCM 22021000, a bar code - the second one a valid EAN-13 -, 100 in stock).
void PreparaEmissaoNFCe(platform::db::Connection &c);

// A sale of `itens` items of 10,00 each (product 1, 2, 3 in turn), on register `pdv`.
void PreencheVenda(TGravacaoVenda &f, int itens = 3, int pdv = 2);
// The items read back as the recording writes them: without what only the documents read of them (the fiscal
// record of the item view, the product's registration, the serial numbers as stored).
std::vector<pos::TItemVendaPdv> ItensComoGravados(std::vector<pos::TItemVendaPdv> itens);
// Where the items of a sale's value differ from the `itens` items PreencheVenda rang up (each as "item n:
// field"), as the documents read them: the product and its registered name, one at 10,00, CST 000 at 18 %,
// PIS and COFINS 01. Empty when they agree.
QStringList DiferencasDosItensPreenchidos(platform::db::Connection &c, const pos::TDadosVendaPdv &venda,
                                          int itens = 3);
// The open sale's item of that number (throws when there is none).
pos::TItemVendaPdv &Item(TGravacaoVenda &f, int numItem);
// Batch `idLote` taken by item `numItem` (`quantidade` of it), and serial `idSerial` sold by item `numItem`.
void Lote(TGravacaoVenda &f, int idLote, int numItem, Currency quantidade);
void Serial(TGravacaoVenda &f, int idSerial, int numItem);
// One payment row.
void Pagamento(TGravacaoVenda &f, int forma, const char *valor, const QString &descricao = QString(),
               const QString &idNfce = QString(), int parcelas = 0);

// Customer 1's cash-back balance (credits less debits), in whole reais.
QString SaldoCashbackCliente(platform::db::Connection &c);

// The rows a sale left behind, every table the recording writes (empty when nothing stayed).
QStringList RastroDaVenda(platform::db::Connection &c, int idNFVenda);

} // namespace tavil::test::nfce
