#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The registrations the product form's look-ups need, without widgets: product groups and subgroups, the two
// grid levels (level 1 "Cor", level 2 "Tamanho") and the units of measure with the conversion-factor
// simulator. Each save answers whether it wrote and the message to show (nothing shown here).
namespace tavil::backoffice {

using platform::Currency;

struct TResultadoCadastro
{
    bool gravado = false;
    QString mensagem; // empty when nothing is to be shown
    platform::MessageKind tipo = platform::MessageKind::Information;
    QString foco; // object name of the control to focus
};

// Groups and subgroups: a blank description, a repeated description ("Grupo já cadastrado", "SubGrupo já
// cadastrado") and a subgroup without group ("Informe um Grupo") are refused; a new row (code 0) takes its
// key from the group's or subgroup's generator and receives it.
TResultadoCadastro GravaGrupo(platform::db::Connection &conexao, int &idGrupo, const QString &descricao);
TResultadoCadastro GravaSubGrupo(platform::db::Connection &conexao, int &idSubGrupo, int idGrupo,
                                 const QString &descricao);
// Deleting a group (subgroup) that products use is refused with the shared usage message ("Estoque").
TResultadoCadastro ExcluiGrupo(platform::db::Connection &conexao, int idGrupo);
TResultadoCadastro ExcluiSubGrupo(platform::db::Connection &conexao, int idSubGrupo);

// Grid levels (1 or 2): a blank description and a repeated one ("Cor já cadastrada.", "Tamanho já
// cadastrado.") are refused; a row the database refuses is reported with the database's text (the edit is
// kept, nothing is dropped in silence). A new row (key 0) receives the key the database gave it.
TResultadoCadastro GravaNivelGrade(platform::db::Connection &conexao, int nivel, int &id,
                                   const QString &descricao, bool ativo);
TResultadoCadastro ExcluiNivelGrade(platform::db::Connection &conexao, int nivel, int id,
                                    const QString &descricao);

// A unit of measure as its form edits it.
struct TUnidadeMedida
{
    QString unidade, descricao;
    Currency conversor = Currency(1);
    int operacao = 0; // 0 multiply, 1 divide
    QString status = QStringLiteral("A");
    QString unidadeEx;
    QString vendaFracionada = QStringLiteral("S");
};

// The shared usage message of a registration that another table still refers to ("Existem lançamentos
// referentes a este cadastro na tabela: " + the table's caption + ".").
QString MensagemUsoCadastro(const QString &tabela);
// The usage of a unit in sale, purchase and coupon items: the table's caption ("Itens de Venda", ...) or
// empty when unused.
QString UsoUnidadeMedida(platform::db::Connection &conexao, const QString &unidade, bool incluiEstoque);
TResultadoCadastro GravaUnidadeMedida(platform::db::Connection &conexao, const TUnidadeMedida &unidade,
                                      bool nova);
TResultadoCadastro ExcluiUnidadeMedida(platform::db::Connection &conexao, const QString &unidade);

// The conversion-factor simulator: the stock quantity of a bought quantity and the cost of one stock unit.
// False for a zero converter.
bool SimulaFatorConversao(int operacao, Currency conversor, Currency qtdComprada, Currency custoCompra,
                          Currency *qtdConvertida, Currency *custoFator);

} // namespace tavil::backoffice
