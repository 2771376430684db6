#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <exception>

namespace tavil::platform::db {
class Connection;
}

// What the NF-e events of the issuer (correction letter, cancellation, recipient manifestation) share.
namespace tavil::fiscal {

// The batch number of an event: the year and the last six digits of the value drawn from
// GEN_TB_NFE_CCE_ID (2024 and 123 give "2024000123").
QString LoteEventoNFe(qint64 valor, const QDate &hoje);

// The issuer's document an event carries: characters 7 to 20 of the key, or 10 to 20 (11 digits) when the
// company's own document (TB_EMITENTE.CNPJ) has 11 digits (an issuer identified by CPF).
QString DocumentoEmitenteEvento(const QString &chave, const QString &documentoEmitente);

// The company's own document (TB_EMITENTE.CNPJ) as stored; empty without a company row.
QString DocumentoEmitente(platform::db::Connection &conexao);

// True for a key of 44 digits whose check digit is right.
bool ChaveNFeValida(const QString &chave);

// The moment without its milliseconds (as the event columns keep it).
QDateTime SemMilissegundos(const QDateTime &momento);

// The text of an error of the component (its own message) or of any other.
QString TextoErroNFe(const std::exception &erro);

// The text of the first element of that local name in a document (empty without one).
QString PrimeiroTextoXml(const QString &xml, const QString &nome);

} // namespace tavil::fiscal
