#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

#include "backoffice/documents/purchasing/ordem_regras.h"

namespace tavil::platform::db {
class Connection;
}

// The offer analysis of a quotation: one row per item, one price per supplier asked, the winner of each
// row (the single lowest price), the rows a supplier won with their total, the offers written in one
// transaction and the lines an order to a supplier takes.
namespace tavil::backoffice::purchasing {

using Preco = std::optional<Currency>;

struct TFornecedorAnalise
{
    int idFornecedor = 0;
    QString nome;
    bool ativo = false; // among the active suppliers: titled by name, otherwise by id
    QString titulo() const { return ativo ? nome : QString::number(idFornecedor); }
};

struct TLinhaAnalise
{
    int idItem = 0;
    int idIdentificador = 0;
    Currency qtdItem;
    QString marca;
    QString descricao;
    std::vector<Preco> precos; // one per supplier, in the suppliers' order
    std::vector<Preco> lidos;  // as read (the offers in the database)
    bool alterada() const { return precos != lidos; }
};

// The supplier column that holds the single lowest price of the row, -1 when none (no price, or a tie on
// the lowest): the columns are read from left to right, a lower price takes over, an equal one clears it.
int VencedorLinha(const std::vector<Preco> &precos);
// The columns a tie paints: in a row without a winner, every column holding the row's lowest price.
std::vector<int> EmpatesLinha(const std::vector<Preco> &precos);

// The analysis grid's query over the quotation :COTACAO, one price column per supplier named by its id
// (built from the integer ids only).
QString SqlAnaliseCotacao(const std::vector<int> &idsFornecedores);

struct TAnaliseCotacao
{
    int idCotacao = 0;
    QDate dtCotacao;
    QTime hrCotacao;
    QString descricao;
    std::vector<TFornecedorAnalise> fornecedores;
    std::vector<TLinhaAnalise> linhas;

    // The column of the supplier, -1 when it was not asked.
    int ColunaFornecedor(int idFornecedor) const;
    // The rows the supplier of column `coluna` won, and the sum of whole quantity x price over them.
    std::vector<int> LinhasVencidas(int coluna, Currency *total) const;
    // The rows without a single winner ("<ident> - <description>"), at most 20.
    QStringList LinhasSemVencedor() const;
    // The order lines for the supplier `idFornecedor` from the rows given (grid order): product, quantity,
    // description and the supplier's price when it offered one.
    std::vector<TItemOrdem> LinhasOrdem(int idFornecedor, const std::vector<int> &linhasEscolhidas) const;
};

TAnaliseCotacao CarregaAnaliseCotacao(platform::db::Connection &conexao, int idCotacao);

// "Total dos itens vencidos pelo fornecedor <id>: R$ 1.234,56"
QString TextoTotalVencidos(int idFornecedor, Currency total);
// "Pelo menos um item não será incluído, pois possui mais de um fornecedor com valor menor ou em
// branco:\r" and one row per line.
QString AvisoLinhasSemVencedor(const QStringList &linhas);

// Writes the offers of the rows changed since reading: an existing offer is updated (an emptied price
// stores null), a new price inserted, an empty cell without an offer writes nothing; one transaction.
// On success the rows count as read; on the first error nothing is written, an audit row is recorded and
// `erro` gets the text.
bool GravaOfertas(platform::db::Connection &conexao, TAnaliseCotacao &analise, qint16 idFuncionario,
                  const QString &build, QString *erro);

} // namespace tavil::backoffice::purchasing
