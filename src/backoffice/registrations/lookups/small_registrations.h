#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The small code-and-description registrations without widgets: cost centres (TB_CENTRO_CUSTOS, linked to
// accounts through TB_PLANO_CONTAS_CC), customer categories (TB_CLI_TIPO_SIS, keys from 10, 10 and 11 the
// system's), agreements (TB_CLI_CONVENIO), sectors (TB_FUNC_SETOR), job titles (TB_FUNC_CARGO) and discount
// descriptions (TB_FUNC_DESCONTO_DESCR). Each save runs in one transaction; values are bound.
namespace tavil::backoffice {

struct TFalhaRegistro
{
    QString mensagem;
    QString controle;      // objectName of the control to focus
    bool pergunta = false; // the message is a Yes/No question (No keeps the panel open)
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// --- cost centres ---
struct TCentroCusto
{
    int idCC = 0; // 0: new
    QString codigo;
    QString descricao;
    QString status = QStringLiteral("A");
};
std::vector<TCentroCusto> ListaCentrosCusto(platform::db::Connection &conexao);
// The accounts linked to a cost centre (code, description), counted only while it is active.
std::vector<std::pair<QString, QString>> CarregaPlanoContasCentroCusto(platform::db::Connection &conexao,
                                                                       int idCC);
// The checks of "OK" in order; `rotuloDescricao` is the description label's caption with its colon.
TFalhaRegistro ValidaCentroCusto(platform::db::Connection &conexao, const TCentroCusto &cc,
                                 const QString &statusAnterior, bool temContas,
                                 const QString &rotuloDescricao);
int GravaCentroCusto(platform::db::Connection &conexao, const TCentroCusto &cc);

// --- customer categories ---
inline constexpr int kPrimeiraCategoria = 10;
bool CategoriaDoSistema(int idTipo); // 10 and 11
struct TCategoriaCliente
{
    int idTipo = 0; // 0: new
    QString descricao;
    int idTabPreco = 0; // 0: none
};
struct TTabelaPrecoItem
{
    int id = 0;
    QString descricao; // " (Inativa)" appended for an inactive one
    bool ativa = true;
};
// Active tables, plus `idAssociada` even when inactive, plus the empty choice first; by description.
std::vector<TTabelaPrecoItem> TabelasPrecoCategoria(platform::db::Connection &conexao, int idAssociada);
// Blank description, duplicate description, then the question on an inactive table (pergunta set).
TFalhaRegistro ValidaCategoria(platform::db::Connection &conexao, const TCategoriaCliente &c,
                               const QString &rotuloDescricao);
int GravaCategoria(platform::db::Connection &conexao, const TCategoriaCliente &c);
// The refusal of a deletion (empty: it may be deleted).
QString RecusaExclusaoCategoria(platform::db::Connection &conexao, int idTipo);

// --- agreements ---
struct TConvenio
{
    int idConvenio = 0;
    QString descricao;
    platform::Currency desconto;
};
TFalhaRegistro ValidaConvenio(platform::db::Connection &conexao, const TConvenio &c);
int GravaConvenio(platform::db::Connection &conexao, const TConvenio &c);

// --- sectors, job titles and discount descriptions ---
struct TRegistroSimples
{
    const char *tabela;
    const char *chave;
    const char *duplicado; // "Setor já cadastrado", ...
    const char *tabelaUso; // the table whose rows block a deletion
    const char *campoUso;
    const char *nomeUso;     // "Funcionários"
    const char *confirmacao; // "Excluir o cadastro: %1? " with the description
};
const TRegistroSimples &RegistroSetores();
const TRegistroSimples &RegistroCargos();
const TRegistroSimples &RegistroDescricoesDesconto();
// Whether another row holds the description (the row's own key left out).
bool DescricaoDuplicada(platform::db::Connection &conexao, const TRegistroSimples &r,
                        const QString &descricao, int chave);
// Inserts with key 0 (the trigger takes the generator's next) or updates the description; answers the key.
int GravaRegistroSimples(platform::db::Connection &conexao, const TRegistroSimples &r, int chave,
                         const QString &descricao);
// Whether a row of the usage table refers to the key.
bool RegistroEmUso(platform::db::Connection &conexao, const TRegistroSimples &r, int chave);
void ExcluiRegistroSimples(platform::db::Connection &conexao, const TRegistroSimples &r, int chave);

} // namespace tavil::backoffice
