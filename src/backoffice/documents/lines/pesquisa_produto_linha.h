#pragma once

#include <optional>

#include <QString>
#include <QVariantList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The product search of the line-item editor: the typed text becomes bound conditions over the product
// query; package (kit) codes and weighed-item scale labels; the rule that takes one result at once.
namespace tavil::backoffice::items {

// The three search modes of the pop-up menu ("Campo inteiro", "Começando com", "Contendo").
enum class TModoPesquisa { CampoInteiro = 0, ComecandoCom = 1, Contendo = 2 };

// The description with its grid levels: trimmed TBE.DESCRICAO, " - " level 1, " / " level 2.
QString SQLDescricaoComNivel();
// The product query: one row per active identifier of an active product (derived table TBE), with the
// columns of the search result. Conditions are appended by the caller after "where".
QString SQLPesquisaProduto();

// A statement with its bound values, in the order of the "?" placeholders.
struct TConsulta
{
    QString sql;
    QVariantList valores;
};

// The search of a typed text (trimmed; never part of the SQL text): stock code (digits only), description
// or references by mode, bar code as typed, identifier; ordered by DESC_COM_NIVEL.
TConsulta MontaPesquisaProduto(const QString &texto, TModoPesquisa modo);
// The base query restricted to one identifier (optionally to the units "KG"/"KU").
TConsulta MontaPesquisaIdentificador(int idIdentificador, bool apenasBalanca = false);

// True when the text holds a double quote or an apostrophe ("Não é permitido digitar aspas").
bool ContemAspas(const QString &texto);
inline constexpr const char *kMsgAspas = "Não é permitido digitar aspas";

// The package row found by a kit code (reference, upper-cased, or bar code).
struct TKitEncontrado
{
    int idKit = 0;
    int idIdentificador = 0;
    platform::Currency qtdItem;
    platform::Currency vlrItem;
};
std::optional<TKitEncontrado> ProcuraKit(platform::db::Connection &conexao, const QString &texto);

// Runs a statement into the search dataset (its fields come from the query).
void AbrePesquisa(platform::db::Connection &conexao, platform::dataset::ClientDataSet &cdsEstoque,
                  const TConsulta &consulta);

// The search as the editor runs it on Enter: a package code wins (bkit), else the typed search.
struct TResultadoPesquisa
{
    bool bkit = false;
    std::optional<TKitEncontrado> kit;
};
TResultadoPesquisa PesquisaProduto(platform::db::Connection &conexao,
                                   platform::dataset::ClientDataSet &cdsEstoque, const QString &texto,
                                   TModoPesquisa modo);

// A weighed-item scale label: 13 characters beginning with "2", character 7 "0"; characters 2 to 6 the
// identifier; characters 8 to 12 the weight (grams or units) or, for price labels, characters 7 to 12 the
// total in cents.
struct TEtiquetaBalanca
{
    int idIdentificador = 0;
    platform::Currency valor; // weight as read (not yet divided) or the label total
};
std::optional<TEtiquetaBalanca> LeEtiquetaBalanca(const QString &codigo, bool etiquetaPreco);
// The quantity of a weight label for the product's unit: divided by 1000 for "KG".
platform::Currency QuantidadeEtiquetaPeso(platform::Currency lido, const QString &unidade);

// The choice rule: the current row of a one-row result (or any result with `semPesquisa`) is taken when
// the text equals its description, stock code, bar code, or identifier with a selling price other than 0.
struct TLinhaPesquisa
{
    QString descComNivel;
    int idEstoque = 0;
    QString codBarra;
    int idIdentificador = 0;
    platform::Currency prcVenda;
};
bool LinhaEscolhida(const TLinhaPesquisa &linha, const QString &texto);
TLinhaPesquisa LinhaAtual(const platform::dataset::ClientDataSet &cdsEstoque);

} // namespace tavil::backoffice::items
