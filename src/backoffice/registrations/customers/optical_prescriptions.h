#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include "backoffice/registrations/customers/customer_record.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The optical prescriptions of a customer (TB_OTICARECEITA) without widgets: the record, the automatic
// number taken from a generator (two stations never share one), totals and the discount typed as a
// percentage, the eye-value rules, the product look-ups (every typed value bound), the price table applied
// to a product's value, the save checks and the writer (in the caller's transaction when the prescription
// is saved with its customer, else in one of its own) and the deletion behind the supervisor's password.
namespace tavil::backoffice {

inline constexpr int kRamoOtica = 26;
inline constexpr int kSituacaoNovaReceita = 1;
inline constexpr int kSituacaoFinalizada = 5;

// Whether the store's line of business is the optical one (tb_emitente.id_ramo 26).
bool LojaOtica(platform::db::Connection &conexao);

// The 26 eye columns (far and near, right and left, and the two pupillary distances) in the table's order.
const QStringList &ColunasOlhos();

struct TReceitaOtica
{
    int idOticaReceita = 0; // 0: not stored yet
    int idCliente = 0;
    QString numReceita;
    QDate dtReceita, vencimento, prevEntrega, entrega, reagendamento, dtInclusao;
    QMap<QString, QString> olhos; // by column name
    int idLente = 0, idLente2 = 0, idArmacao = 0;
    platform::Currency vlrLente, vlrLente2, vlrArmacao, desconto;
    int idMedico = 0, idVendedor = 0, idParcela = 0;
    int idSituacao = kSituacaoNovaReceita;
    int idTabPreco = 0;
    QString obs;
    QString importado = QStringLiteral("N");
};

std::vector<TReceitaOtica> ListaReceitas(platform::db::Connection &conexao, int idCliente);
std::optional<TReceitaOtica> CarregaReceita(platform::db::Connection &conexao, int idOticaReceita);

// A new prescription on `hoje`: validity a year later, situation 1, not imported, the customer's own table
// when 1 or more, else the category's when above 0.
TReceitaOtica NovaReceita(int idCliente, const QDate &hoje, int idTabCliente, int idTabCategoria);

// The number zero-filled to six digits (a longer one keeps its digits).
QString FormataNumeroReceita(qint64 numero);
// The next prescription number. The first use (no OTICA_NUMERO_RECEITA yet) asks `numeroInicial` for the
// starting number (0 or more) and records the next one there. The numbers come from the generator
// GEN_OTICA_NUMERO_RECEITA (its next value less one), so two stations never get the same one.
QString GeraNumeroReceita(platform::db::Connection &conexao, const std::function<qint64()> &numeroInicial);

// Subtotal (both lenses and the frame) and total (less the discount).
platform::Currency SubtotalReceita(const TReceitaOtica &r);
platform::Currency TotalReceita(const TReceitaOtica &r);
QString TextoSubtotal(const TReceitaOtica &r); // "Subtotal R$: 180,00"
QString TextoTotal(const TReceitaOtica &r);    // "Total R$: 165,00"
// A discount typed with "-" is a percentage of the first lens plus the frame: the discount becomes that
// amount (rounded to cents), 0 when the base gives nothing.
platform::Currency DescontoPercentual(platform::Currency percentual, platform::Currency lente,
                                      platform::Currency armacao);

// Eye edits: the kind of value a column holds.
enum class TipoValorOlho { Grau, Medida, Adicao };
TipoValorOlho TipoDoOlho(const QString &coluna);
// Whether a key keeps the edit valid: "." never; grades take anything else; the others digits, backspace,
// the comma and "-" (the addition also "+"), with at most two decimals, one comma and a sign only as the
// whole text. `antes`/`depois` are the texts around the selection the key replaces.
bool TeclaOlhoAceita(TipoValorOlho tipo, const QString &antes, QChar tecla, const QString &depois);
// Leaving an axis: a text without "º" gets it.
QString EixoAoSair(const QString &texto);
// The pupillary distance: the two naso-pupillary distances added (0 for an empty or unreadable one),
// written in the shortest decimal form ("63,5", "64").
QString SomaDistancias(const QString &direita, const QString &esquerda);

struct TFalhaReceita
{
    QString mensagem;
    QString controle;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
// The checks of a save: situation 5 not imported, then the number.
TFalhaReceita ValidaReceita(const TReceitaOtica &r);

// Writes the prescription (insert with the database's key, or update) in the caller's transaction and
// answers its key.
int GravaReceitaTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                          const TReceitaOtica &r);
// The same in a transaction of its own (committed); throws on failure.
int GravaReceitaSozinha(platform::db::Connection &conexao, const TReceitaOtica &r);

// "Excluir": an imported prescription is refused; then the question and the supervisor's password
// (`senhaSupervisor`). True when the row was deleted.
bool ExcluiReceita(platform::db::Connection &conexao, const TReceitaOtica &r,
                   const std::function<bool()> &senhaSupervisor);

// The product pickers.
struct TProdutoReceita
{
    int idIdentificador = 0;
    QString descricao;
    platform::Currency prcVenda;
};
// Goods without grid or serial, not for use and consumption nor services, matching any of: the key (a text
// of digits), the description by the mode (0 whole field, 1 begins with, 2 contains every word split at
// blanks or "#"), the bar code as typed, the reference in upper case.
std::vector<TProdutoReceita> PesquisaProdutosReceita(platform::db::Connection &conexao, const QString &texto,
                                                     int modo);
// The first goods identifier whose description is the text (any letter case); 0 when none.
int IdentificadorPorDescricao(platform::db::Connection &conexao, const QString &descricao);
QString DescricaoProduto(platform::db::Connection &conexao, int idIdentificador);
// Whether the typed text takes the first result at once (its description or its key as text).
bool TextoEscolheProduto(const QString &texto, const TProdutoReceita &p);
// The product search mode of the employee: module row, else TIPO_PESQUISA ("INTEIRO" 0, "CONTENDO" 2, else
// 1).
int ModoPesquisaProdutos(platform::db::Connection &conexao, int idFuncionario, int modulo);

// The value of a product after the prescription's price table (only an active table above 0): the table's
// discount subtracted or its surcharge added, for one unit.
platform::Currency AplicaTabelaPrecoReceita(platform::db::Connection &conexao, int idIdentificador,
                                            int idTabPreco, platform::Currency valor);

// Look-up lists: doctors (suppliers of line 41), sellers, payment plans and situations (key, text).
using TListaChaves = std::vector<std::pair<int, QString>>;
TListaChaves ListaMedicos(platform::db::Connection &conexao);
TListaChaves ListaVendedores(platform::db::Connection &conexao);
TListaChaves ListaParcelamentos(platform::db::Connection &conexao);
TListaChaves ListaSituacoesReceita(platform::db::Connection &conexao);

} // namespace tavil::backoffice
