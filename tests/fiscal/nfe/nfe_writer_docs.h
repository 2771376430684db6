#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "fiscal/nfe/model/nfe_document_tree.h"

// Documents for the NF-e writer tests: a small valid base (issuer in São Paulo, fixed numeric code and
// emission time, so the text is deterministic) and one builder per group family on top of it.
namespace tavil::testes::nfe {

using fiscal::TNFe;

// An NF-e (model 55) or NFC-e (model 65) of layout 4.00 with one taxed item, totals, transport without
// carrier and one cash payment; the issuer's regime is `crt`.
std::unique_ptr<TNFe> DocumentoBase(int modelo = 55, fiscal::TfscCRT crt = fiscal::TfscCRT::crtRegimeNormal);

// The layout version, identification and issuer of DocumentoBase (São Paulo, fixed numeric code, number
// and emission time).
void PreencheCabecalho(TNFe &nfe, int modelo, fiscal::TfscCRT crt);

// A new car sold by a dealer, with every field of the vehicle group.
void PreencheVeiculo(fiscal::TveicProd &v);

// Appends an item with the usual product fields (number, code, CFOP 5102, quantity 1, price 10).
fiscal::TDetCollectionItem &NovoItem(TNFe &nfe, const QString &cfop = QStringLiteral("5102"));

struct CasoDocumento
{
    QString nome;
    std::function<std::unique_ptr<TNFe>()> monta;
};

// Documents that the writer must turn into schema-valid XML without any alert.
QList<CasoDocumento> DocumentosValidos();

} // namespace tavil::testes::nfe
