#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The approximate tax burden of the documents (IBPT rates) and the loading of the rates file.
namespace tavil::shared {

// The kinds of approximate tax: total, federal, state and municipal.
enum TipoTributoIBPT : int {
    kTributoTotal = 0,
    kTributoFederal = 1,
    kTributoEstadual = 2,
    kTributoMunicipal = 3
};

// The approximate tax of an item: `valor` times the rate of the product's NCM (NBS for a service, item
// type 9), of the kind asked, / 100 (four decimals). 0 when the nature of operation does not record the
// taxes (GRAVA_TOT_TRIBUTOS "N"), the product is missing or inactive, it has no code, or no rate row
// matches; never shows anything. A service code without a direct row is looked up again normalised
// (CodigoServicoNormalizado). On `conexao` (in `transacao` when one is given), or on ConexaoPrincipal
// (inside TransacaoLeitura when set).
platform::Currency ValorTributosIBPT(int idIdentificador, int idNatOpe, int tipo, platform::Currency valor,
                                     platform::db::Connection *conexao = nullptr,
                                     platform::db::Transaction *transacao = nullptr);

// The four rates ValorTributosIBPT applies (indexed by kTributoTotal ... kTributoMunicipal), read at once;
// all 0 where it gives 0.
std::array<platform::Currency, 4> AliquotasTributosIBPT(int idIdentificador, int idNatOpe,
                                                        platform::db::Connection *conexao = nullptr,
                                                        platform::db::Transaction *transacao = nullptr);

// The rates of several products at once (of each, what the one product's look-up gives, every product
// asked for present), read in a few statements: the nature once, the products and their codes' rate rows a
// batch of keys at a time. When `comissoes` is given, the same read of the products gives each active
// product's group commission (TB_ESTOQUE.POR_COMISSAO; no value when it is null) and sets it; it is left
// unset when the nature records no approximate taxes, the products not being read.
std::map<int, std::array<platform::Currency, 4>>
AliquotasTributosIBPT(const std::vector<int> &idsIdentificador, int idNatOpe,
                      platform::db::Connection *conexao = nullptr,
                      platform::db::Transaction *transacao = nullptr,
                      std::optional<std::map<int, std::optional<platform::Currency>>> *comissoes = nullptr);

// A service code with its leading and trailing zeros stripped; when 3 characters remain one "0" goes in
// front ("010700" -> "0107"), otherwise the code with only its trailing zeros removed.
QString CodigoServicoNormalizado(const QString &codigo);

// The rates file of a state: "aliquotas/aliquotas_<UF>.txt" in the program's folder.
QString ArquivoAliquotasIBPT(const QString &uf);

// The lines of a text file read as UTF-8 when valid, else as Windows-1252 (line ends "\r\n" or "\n").
QStringList LeLinhasTexto(const QByteArray &conteudo);

// One rate row of the file: "insert into TB_ALIQUOTAS_IBPT (COL, ...) values (v, ...)" with an optional
// ";", columns of the table only and plain values (numbers, quoted texts, null). Nothing when the line is
// anything else.
struct LinhaAliquotaIBPT
{
    QStringList colunas;  // upper case, from the table's own list
    QVariantList valores; // QString, platform::Currency or a null QVariant
};
std::optional<LinhaAliquotaIBPT> InterpretaLinhaAliquotaIBPT(const QString &linha);

// Loads the rates file of the issuing company's state when the loaded rates are not those the database
// expects (parameters VERSAO_ALIQUOTAS_IBPT_VIGENTE and VERSAO_ALIQUOTAS_IBPT): every row replaced and the
// version, source and key parameters written in one transaction under the wait popup. No state: silent
// abort. A missing file: an error message and nothing else. A file of another version: an error message
// and the silent abort. Any bad line or database error rolls everything back with "Problema ao atualizar
// as tabelas de alíquotas.".
void AtualizaAliquotasIBPT();

} // namespace tavil::shared
