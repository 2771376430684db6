#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "fiscal/cte/model/cte_tree.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The carrier's CT-e of a freight bill taken into a purchase, without widgets. The file goes through the
// outside-XML intake first (size cap, one parse without DTD or entities, a 44-digit key of model 57 whose
// check digit and fields match the document: refused otherwise; a signature that does not verify, a
// certificate of another CNPJ root than the carrier's or a schema finding: a warning, then read); its fields
// are read by the CT-e reader into the document tree, never by searching the text.
namespace tavil::backoffice::purchase_form {

struct TCTeFrete
{
    bool lido = false;
    QString erro;  // why it was refused (empty when read)
    QString aviso; // "Atenção: ..." when the intake doubted it (empty otherwise)
    QString chave; // NFE_ORIGEM
    QString modelo;
    int numero = 0;
    QString serie; // "0" becomes "1"
    QDate emissao;
    QString cnpjEmitente;           // formatted as a CNPJ
    platform::Currency valorFrete;  // vPrest/vRec, offered to the first item
    QString referencia;             // nCT "/" serie
    fiscal::cte::TEmit emit;
};

// The CT-e of a file or of its bytes. `pastaSchemas`: the CT-e schema package's folder.
TCTeFrete LeCTeFrete(const QString &arquivo, const QString &pastaSchemas);
TCTeFrete LeCTeFreteBytes(const QByteArray &bytes, const QString &pastaSchemas);

// The active supplier registered with the carrier's formatted CNPJ; else, after "Transportadora não encontrada
// no cadastro através do CNPJ.\rDeseja incluí-la automaticamente?" answered Yes, the carrier registered from
// the CT-e's emitter (line of business 34) in one bound insert of its own transaction. 0 for No or a failed
// insert ("Erro ao cadastrar a transportadora.\r\r" and the database's message).
int CadastraTransportadoraCTe(platform::db::Connection &conexao, const TCTeFrete &cte);

} // namespace tavil::backoffice::purchase_form
