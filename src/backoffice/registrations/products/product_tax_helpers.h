#pragma once

#include <optional>

#include <QString>

#include "backoffice/registrations/products/product_record.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The product form's tax-field helpers without widgets: applying a tax indicator to every tax field, the
// fiscal-printer rate notice, the manufacturer's CNPJ and the audit of the tax fields a user changed after
// a tax-rule query.
namespace tavil::backoffice {

// Fills the tax fields of the product row and of the current goods row from the indicator. Values taken
// "when present" keep the record's value when the indicator's is empty; PIS, COFINS, MVA and the internal
// rate are always taken (0 or empty for an indicator not found). The CSOSN fields follow only for a
// Simples Nacional issuer. The record's indicator becomes `idTributacao`.
void AplicaIndicadorTributacao(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                               int idTributacao, bool simplesNacional);

// The question asked before an indicator other than the stored one is applied.
QString PerguntaIndicadorTributacao();

// The notice for a rate that names a position of the fiscal printer's rate table ("T00" ... "SNN");
// empty for any other rate.
QString AvisoTaxaImpressoraFiscal(const QString &idCti);

// The manufacturer's CNPJ as typed: empty stays empty, valid digits come back masked, anything else is
// refused ("CNPJ inválido.").
std::optional<QString> FormataCnpjFabricante(const QString &texto, QString *erro);

// After a tax-rule query (the goods row's STATUS_IMENDES "C"), one audit row (type 11) per tax field that
// differs between the record as loaded and as saved: "(CI) - <identifier> - <field> <old> -> <new>". The
// rows go in `transacao` (the save's). `taxasIguais` is the IMENDES_TAXAS_IGUAIS setting. True when a row
// was written.
bool AuditaAlteracoesIMendes(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                             const TCadastroProduto &carregado, const TCadastroProduto &atual,
                             qint16 idFuncionario, const QString &build, bool taxasIguais);

} // namespace tavil::backoffice
