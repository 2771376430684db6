#pragma once

#include <optional>
#include <vector>

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// A purchase quotation in the database: header, items and suppliers held with what changed since the last
// save, written in one transaction; the suppliers proposed for an item (preferred, purchase history); the
// products of the stock frame with their sales of the last 90 days.
namespace tavil::backoffice::purchasing {

// What changed in a row since it was read or saved: 'X' unchanged, 'I' inserted, 'U' modified, 'D' deleted.
struct TItemCotacao
{
    int idItem = 0; // ID_PED_COMPRA_COTACAO_ITEM (0 until written)
    int idIdentificador = 0;
    platform::Currency qtdItem;
    QString marca;
    QString prodServ;
    QString uniMedida = QStringLiteral("UND");
    QChar estado = QLatin1Char('I');
    bool visivel() const { return estado != QLatin1Char('D'); }
};

struct TFornecedorCotacao
{
    int idFornecedor = 0;
    QString nome;
    QChar estado = QLatin1Char('I');
    bool visivel() const { return estado != QLatin1Char('D'); }
};

struct TCotacaoCompra
{
    int id = 0; // 0 or less: not yet written
    QString descricao;
    QDate dtCotacao;
    QTime hrCotacao;
    QDate dtLimite;
    QTime hrLimite;
    QString obsComprador;
    int idFuncionario = 0;
    QString status;
    std::vector<TItemCotacao> itens;
    std::vector<TFornecedorCotacao> fornecedores;

    // Appends the supplier unless it is listed already; true when appended.
    bool AdicionaFornecedor(int idFornecedor, const QString &nome);
    // Marks the row deleted (a row never written goes at once).
    void ExcluiItem(std::size_t indice);
    void ExcluiFornecedor(std::size_t indice);
    // A changed row: 'U' unless it is new.
    void AlteraItem(std::size_t indice);
    int ItensVisiveis() const;
    int FornecedoresVisiveis() const;
};

// The header, items (with the product's description and unit) and suppliers of quotation `id`.
// The statement of the quotations' list: every quotation with its employee's name (NOMEFUNCIONARIO), by
// number.
QString SqlListaCotacoes();

std::optional<TCotacaoCompra> CarregaCotacao(platform::db::Connection &conexao, int id);

// Writes the header (a new number from GEN_PED_COMPRA_COTACAO_ID when `cotacao.id` is 0 or less, the
// employee `idFuncionario` as the one who saved it) and the rows that changed, in one transaction. On
// success the rows count as saved (deleted ones gone, keys read again); on the first error nothing is
// written, an audit row with the error text is recorded and `erro` gets it.
bool GravaCotacao(platform::db::Connection &conexao, TCotacaoCompra &cotacao, int idFuncionario,
                  const QString &build, QString *erro);

struct TFornecedorProposto
{
    int idFornecedor = 0;
    QString nome;
};
// The suppliers of the product's registration (TB_EST_FORNECEDOR), preferred first.
std::vector<TFornecedorProposto> FornecedoresPreferenciais(platform::db::Connection &conexao,
                                                           int idIdentificador);
// The suppliers of the purchase invoices holding the product.
std::vector<TFornecedorProposto> FornecedoresHistorico(platform::db::Connection &conexao,
                                                       int idIdentificador);

// The quantity of the product sold between the two dates (SP_VENDAS_PRODUTO_GERAL); 0 without sales.
platform::Currency VendidoNoPeriodo(platform::db::Connection &conexao, int idIdentificador,
                                    const QDate &inicial, const QDate &final);

// A product of the stock frame: the active products with their figures.
struct TProdutoEstoque
{
    int idIdentificador = 0;
    QString descComNivel;
    QString prodServ;
    QString uniMedida;
    QString tipo;
    QString grupo;
    platform::Currency qtdAtual, qtdMinima, qtdCompra, qtdReserva, custo, precoMedio;
    QDate ultVenda, ultCompra;
    QString ultFornecedor;
    QString fornecPreferencial;
};
// Every active product ordered by its description with grid levels. The quantity on order is what open
// purchase orders (neither cancelled nor received) hold.
std::vector<TProdutoEstoque> ProdutosEstoqueCotacao(platform::db::Connection &conexao);
// The product's suggested quantity for a quotation on `hoje` (the server's date).
int SugestaoProdutoCotacao(platform::db::Connection &conexao, const TProdutoEstoque &produto, int dias,
                           const QDate &hoje);

} // namespace tavil::backoffice::purchasing
