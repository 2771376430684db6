#pragma once

#include <exception>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

#include "backoffice/documents/purchasing/ordem_regras.h"

namespace tavil::platform::db {
class Connection;
}

// A purchase order in the database: its header and lines read and written in one transaction, cancelled,
// copied; the look-ups of the order form; the item dialog's history of a product; the status check.
namespace tavil::backoffice::purchasing {

struct TOrdemCompra
{
    int id = 0; // 0 or less: not yet written
    QDate dtOrdem;
    QTime hrOrdem;
    QString obsComprador;
    int idFuncionario = 0;
    Currency vlrFrete;
    int prazoEntrega = 0;
    int idParcela = 0;
    int idFornecedor = 0;
    int status = kStatusNovaOrdem;
    Currency descontoTotal;
};

// The statement of the purchase orders' list: the orders' view, by number.
QString SqlListaOrdens();

std::optional<TOrdemCompra> CarregaOrdem(platform::db::Connection &conexao, int idOrdem);
// The lines ordered by key, marked "X", with their description, unit, reference and supplier codes.
std::vector<TItemOrdem> CarregaItensOrdem(platform::db::Connection &conexao, int idOrdem);

// Writes the header (a new number from GEN_TB_PED_COMPRA_ORDEM_ID when `ordem.id` is 0 or less) and every
// line by its marker ("D" deleted, "I" inserted, "U" updated, "X" nothing) in one transaction. On success
// `ordem.id` holds the number and the lines count as loaded; on the first error nothing is written, an
// audit row of type 2 with the error text is recorded for `idFuncionario` and `erro` gets the text.
bool GravaOrdem(platform::db::Connection &conexao, TOrdemCompra &ordem, std::vector<TItemOrdem> &itens,
                qint16 idFuncionario, const QString &build, QString *erro);
// "Não foi possível gravar os dados.\rUm registro de auditoria foi gravado." (or the first sentence alone
// when the error had no text).
QString MensagemFalhaGravacao(const QString &erro);
// After a rolled-back write of the purchasing forms: the error's text into `erro` and, when it has one, an
// audit row of type 2 for the employee. Always false (the write's outcome).
bool RegistraFalhaGravacao(platform::db::Connection &conexao, const std::exception &falha,
                           const QString &build, qint16 idFuncionario, QString *erro);

// Whether the order's status is 1 (cancelled).
bool OrdemCancelada(platform::db::Connection &conexao, int idOrdem);
// Sets status 1 in a transaction of its own; false when it failed (nothing changed).
bool CancelaOrdem(platform::db::Connection &conexao, int idOrdem);

// What a copy takes from another order: supplier, notes, freight, payment condition and term, and each line
// as new with quantity, unit price, description, product, unit and total (no discounts or line notes).
struct TCopiaOrdem
{
    int idFornecedor = 0;
    QString obsComprador;
    Currency vlrFrete;
    int idParcela = 0;
    int prazoEntrega = 0;
    std::vector<TItemOrdem> itens;
};
TCopiaOrdem CarregaCopiaOrdem(platform::db::Connection &conexao, int idOrdem);

// The look-ups of the order form.
struct TFornecedorAtivo
{
    int id = 0;
    QString nome;
    Currency limite;
    QString emailCont;
    QString dddCelular, foneCelular;
};
std::vector<TFornecedorAtivo> FornecedoresAtivos(platform::db::Connection &conexao);
struct TOpcao
{
    int id = 0;
    QString descricao;
};
std::vector<TOpcao> ParcelamentosAtivos(platform::db::Connection &conexao);
std::vector<TOpcao> StatusAtivosOrdem(platform::db::Connection &conexao);
std::vector<TOpcao> FuncionariosAtivos(platform::db::Connection &conexao);

// The item dialog's history of a product: stock, minimum and the average sold in the last 90 days.
struct THistoricoProduto
{
    Currency qtdAtual;
    Currency qtdMinima;
    Currency media;
};
THistoricoProduto HistoricoProduto(platform::db::Connection &conexao, int idIdentificador);
struct TCompraAnterior
{
    Currency vlrUnit;
    QDate dtEntrada;
    QString fornecedor;
};
// The last ten purchase prices of the product (invoices neither cancelled nor excluded), newest first.
std::vector<TCompraAnterior> UltimasCompras(platform::db::Connection &conexao, int idIdentificador);
// The product's registration note.
QString ObservacaoProduto(platform::db::Connection &conexao, int idIdentificador);
// The product's description with its grid levels, unit and reference; nullopt when it does not exist.
struct TProdutoOrdem
{
    int idIdentificador = 0;
    QString descComNivel;
    QString uniMedida;
    QString referencia;
};
std::optional<TProdutoOrdem> ProdutoOrdem(platform::db::Connection &conexao, int idIdentificador);
// The employee's search mode of module 3 (0 whole field, 1 starting with, 2 containing), -1 when none.
int ModoPesquisaFuncionario(platform::db::Connection &conexao, int idFuncionario);

// Another status than `idStatus` with the same description.
bool StatusOrdemDuplicado(platform::db::Connection &conexao, int idStatus, const QString &descricao);

} // namespace tavil::backoffice::purchasing
