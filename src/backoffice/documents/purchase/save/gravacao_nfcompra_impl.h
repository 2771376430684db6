// The state and the steps of one purchase save (TGravacaoNFCompra::Impl), shared by the writer's files:
// gravacao_nfcompra.cpp runs the steps in order, gravacao_nfcompra_itens.cpp writes the items with their
// stock and cost, gravacao_nfcompra_financeiro.cpp the payables and movements.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

#include <QVariant>

#include "backoffice/documents/purchase/save/campos_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/registrations/products/stock_locations.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::purchase_save {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// A step that failed: its own message (shown before the general one) and the database's text.
struct TFalhaEtapaCompra
{
    QString mensagem;
    QString erroBanco;
};

// One bound value: an invalid QVariant or an empty text is NULL.
using TValor = std::pair<const char *, QVariant>;

struct TGravacaoNFCompra::Impl
{
    TGravacaoNFCompra &g;
    Transaction &t;
    ClientDataSet &cab;
    ClientDataSet &itens;
    int id = 0;
    bool nova = true;
    int totalItens = 0;
    // Read once per save: the items as the computation sees them (by number), the price decimals, the
    // margin rule, whether the nature's CFOP is a return and the write-off kind of each CFOP.
    std::map<int, backoffice::purchase::TLinhaCompra> linhas;
    int casasPreco = 2;
    bool mantemPrecoMaior = false;
    bool devolucao = false;
    std::map<QString, QString> tiposBaixa;
    // A copy of the window's stock-location entries posted in the save's transaction (handed back after the
    // commit).
    std::unique_ptr<backoffice::TProdutoLocais> locais;
    // The payables written, for the movements' links.
    std::vector<int> contasPagar;
    Currency totalContasPagar;

    void etapa(TEtapaGravacaoNFCompra e, int n = 0, int total = 0, const QString &texto = QString())
    {
        if (g.m_observador)
            g.m_observador->Etapa(e, n, total, texto);
    }
    // Runs `sql` with the values bound by name; a failure with `mensagem` raises that step's failure.
    void executa(const QString &sql, std::initializer_list<TValor> valores, const QString &mensagem = QString());
    // Reads the first column of the first row of `sql` (null when none).
    QVariant le(const QString &sql, std::initializer_list<TValor> valores);

    void gravaCabecalho();
    void gravaTransportador();
    void gravaCentrosCustos();
    void gravaProdutorRural();
    void gravaItens();
    void gravaFinanceiro();

private:
    void gravaItem(int numero);
    void gravaImpostosItem(int idItem);
    void gravaSeriaisItem(int idItem, int numItem, const QString &tipoBaixa);
    void gravaLotesItem(int idItem, int numItem);
    void atualizaEstoqueCusto(int idItem, const QString &tipoBaixa);
    void gravaDeclaracaoItem(int idItem, int numItem);
};

} // namespace tavil::backoffice::purchase_save
