#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"

namespace tavil::platform::db {
class Connection;
}

// The data of the product form's side tools without widgets: the NCM check against the IBPT rate table,
// the CEST codes of an NCM, the quantities of an identifier in each company, the fuel data and the packages
// of an identifier (loaded with the product and written by the product's save).
namespace tavil::backoffice {

// --- NCM

// A typed NCM is empty or a whole number; otherwise "Número inválido.".
bool NcmNumeroValido(const QString &ncm);
// Whether the IBPT rate table has the NCM ("NCM está correto!"), else the message that sends the user to
// the accountant.
bool NcmNaTabelaIbpt(platform::db::Connection &conexao, const QString &ncm);
QString MensagemNcmCorreto();       // "NCM está correto!"
QString MensagemNcmNaoEncontrado(); // "NCM não encontrado na tabela de tributos (IBPT)! ..."

// --- CEST

struct TCestNcm
{
    QString ncm, cest, descricao;
    int tamanho = 0; // length of the NCM (or prefix) of the row
};
// The CEST rows of the NCM or of one of its prefixes (7 down to 2 characters), the longest match first; an
// NCM beginning with "0" that finds none is searched again without its leading zeros.
std::vector<TCestNcm> CestsDoNcm(platform::db::Connection &conexao, const QString &ncm);
// The row to show as current: the one of the current CEST, else the first (-1 for no rows).
int LinhaCestAtual(const std::vector<TCestNcm> &linhas, const QString &codCest);

// --- quantity per company

struct TQuantidadeEmpresa
{
    QString cnpj; // "99.999.999/9999-99"
    QString nome;
    Currency qtdAtual, qtdReservada;
};
std::vector<TQuantidadeEmpresa> QuantidadesPorEmpresa(platform::db::Connection &conexao, int idIdentificador);

// --- fuel data

// The ANP code of liquefied petroleum gas: its taxable quantity (in "KG") is asked.
inline constexpr const char *kAnpGlp = "210203001";
// OK's checks in order (message, control to focus); `quantidadeVisivel` when the taxable quantity is shown.
std::optional<std::pair<QString, QString>> ValidaDadosCombustivel(const TDadosCombustivel &d,
                                                                  bool quantidadeVisivel);

// --- packages

// A package added on the form: a temporary key below every other one of the list.
int ChaveTemporariaEmbalagem(const std::vector<TEmbalagem> &embalagens);
// The packages not marked removed.
std::vector<TEmbalagem> EmbalagensVisiveis(const TItemProduto &item);
// Deletes a package at once ("Excluir" of the packages tab): a stored one's kit item, package and kit rows
// in one transaction, then the row leaves the list. The database's error text when it fails (the row
// stays).
std::optional<QString> ApagaEmbalagemGravada(platform::db::Connection &conexao, TItemProduto &item, int id);

// Loads the packages and the fuel data of every stored goods row of the record.
void CarregaEmbalagensECombustivel(platform::db::Connection &conexao, TCadastroProduto &cadastro);
// The save step that writes them in the save's transaction, for the identifier each row was entered on:
// packages "I"/"U" by "update or insert" of kit, kit item and package (new keys from their generators),
// "D" deleted with their kit; the fuel row written, or deleted when the identifier no longer has an ANP code.
EtapaGravacaoProduto EtapaEmbalagensECombustivel();

// --- similar products ("Produtos Similares", F6 of the line-item editor)

struct TSimilarEscolha
{
    int idIdentificadorSimilar = 0;
    QString referencia, descricao, adicional1;
    Currency qtdAtual, prcVenda, prcAtacado;
};
// The similar products of an identifier, by description.
std::vector<TSimilarEscolha> SimilaresDoProduto(platform::db::Connection &conexao, int idIdentificador);
// The display of the picker's quantities and prices for CASAS_DEC_QTDE 2, 3 or 4 (empty otherwise: the
// default display).
QString MascaraSimilares(int casasDecimaisQtd);

} // namespace tavil::backoffice
